// Printing the pattern: one page on a printer the user picks, the plot frame drawn by the plot's own
// frame routine with the page as the plot area, and the pattern sampled again for the page's width.
// Windows only; the sampling and the page coordinates are in print_page.h.
#include "print_win.h"

#include <commdlg.h>

#include <cstring>

#include "frame_state.h"
#include "nolt_newmod.h"
#include "nolt_settings.h"
#include "nolt_window_win.h"
#include "plots_win.h"
#include "plots_axis.h"
#include "print_page.h"

namespace nolt {

// 0 (program start) and 2: landscape; 1: portrait.
int PRINT_ORIENTATION = 0;

void PRINT_PAGE(HDC dc, HDC frame_dc, float page_width, float page_height) {
    PlotSettings& p = PLOT_SETTINGS;
    // Black and white: texts, frame and pattern in black for the page only.
    int saved_colors[3][3];
    const int saved_text_color = p.TEXT_COLOR;
    if (!PRINT_IN_COLOR) {
        for (int item = 1; item <= 3; ++item)
            for (int c = 1; c <= 3; ++c) {
                saved_colors[item - 1][c - 1] = p.COLOR_TABLE(item, c);
                p.COLOR_TABLE(item, c) = 0;
            }
        p.TEXT_COLOR = 0;
        CREATEPENS();
    }

    // The font: the plot font with the height of the printer's own font, corrected for the
    // different pixel aspects of screen and printer.
    std::memcpy(&PRINT_FONT, &p.TEXT_FONT, sizeof PRINT_FONT);
    TEXTMETRICA tm = {};
    GetTextMetricsA(dc, &tm);
    const double screen_aspect = static_cast<double>(GetDeviceCaps(frame_dc, ASPECTX)) / GetDeviceCaps(frame_dc, ASPECTY);
    const int pax = GetDeviceCaps(dc, ASPECTX), pay = GetDeviceCaps(dc, ASPECTY);
    const double printer_aspect = pay != 0 && pax != 0 ? static_cast<double>(pax) / pay : 1.0;
    PRINT_FONT.lfHeight = static_cast<LONG>(tm.tmHeight * (screen_aspect / printer_aspect));

    PRINT_PAGE_WIDTH = page_width;
    PRINT_PAGE_HEIGHT = page_height;
    HGDIOBJ previous = SelectObject(dc, PLOT_PENS.PATTERN_PEN);

    // The printing factor of the pen widths (the pens themselves are the screen's).
    const float screen = static_cast<float>(GetDeviceCaps(frame_dc, HORZRES)) / static_cast<float>(GetDeviceCaps(frame_dc, VERTRES));
    const int factor = page_height > 0 ? NINT(screen / (page_width / page_height)) : 1;
    for (int k = 1; k <= 3; ++k) PRINT_PEN_WIDTHS[k - 1] = p.PEN_WIDTHS(k) * factor;

    RECT_DRAW(1, dc);

    COMPUTE_INTENSITIES_FOR_PRINTER(page_width);
    const PrintProfile& pr = PRINT_PROFILE;
    SelectObject(dc, PLOT_PENS.PATTERN_PEN);
    if (pr.n > 0) {
        float x = static_cast<float>(pr.x0);
        int px = 0, py = 0;
        CONVERT_WORLD_TO_PRINTPIXELS(x, pr.PRINT_INTENSITY[1], px, py, page_width, page_height);
        MoveToEx(dc, px, py, nullptr);
        for (int i = 1; i <= pr.n; ++i) {
            x = static_cast<float>(PRINT_SAMPLE_X(i + 1));
            CONVERT_WORLD_TO_PRINTPIXELS(x, pr.PRINT_INTENSITY[static_cast<size_t>(i)], px, py, page_width, page_height);
            LineTo(dc, PRINT_CURVE_COLUMN(i, page_width), py);
        }
    }
    SelectObject(dc, previous);

    if (!PRINT_IN_COLOR) {
        for (int item = 1; item <= 3; ++item)
            for (int c = 1; c <= 3; ++c) p.COLOR_TABLE(item, c) = saved_colors[item - 1][c - 1];
        p.TEXT_COLOR = saved_text_color;
        CREATEPENS();
    }
}

void PRINT_WINDOW(HDC frame_dc) {
    PRINTDLGA pd = {};
    pd.lStructSize = sizeof pd;
    pd.hwndOwner = WINDOW_HANDLES.FRAME_WINDOW;
    pd.Flags = PD_RETURNDEFAULT;
    if (!PrintDlgA(&pd)) return;   // no default printer: nothing is printed
    if (pd.hDevMode) {
        DEVMODEA* dm = static_cast<DEVMODEA*>(GlobalLock(pd.hDevMode));
        if (dm) {
            dm->dmOrientation = PRINT_ORIENTATION == 1 ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
            dm->dmFields |= DM_ORIENTATION;
            GlobalUnlock(pd.hDevMode);
        }
    }
    pd.Flags = PD_RETURNDC;
    if (PrintDlgA(&pd) && pd.hDC) {
        DOCINFOA doc = {};
        doc.cbSize = sizeof doc;
        doc.lpszDocName = "Untitled";
        StartDocA(pd.hDC, &doc);
        StartPage(pd.hDC);
        PRINT_PAGE(pd.hDC, frame_dc, static_cast<float>(GetDeviceCaps(pd.hDC, HORZRES)),
                   static_cast<float>(GetDeviceCaps(pd.hDC, VERTRES)));
        EndPage(pd.hDC);
        EndDoc(pd.hDC);
    }
    // The printer's device context is the program's to delete.
    if (pd.hDC) DeleteDC(pd.hDC);
    if (pd.hDevMode) {
        DEVMODEA* dm = static_cast<DEVMODEA*>(GlobalLock(pd.hDevMode));
        if (dm) {
            PRINT_ORIENTATION = dm->dmOrientation == DMORIENT_PORTRAIT ? 1 : 2;
            GlobalUnlock(pd.hDevMode);
        }
        GlobalFree(pd.hDevMode);
    }
    if (pd.hDevNames) GlobalFree(pd.hDevNames);
}

}  // namespace nolt
