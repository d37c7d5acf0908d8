/*
 * Draws on the frame window's device context, placing marks through the world-to-pixel conversions
 * so that they line up with the plotted data. Labels are plain text painted over the plot, while
 * the peak marker is drawn by inversion and remembered in PEAK_MARKER, so that the next call can
 * take it away.
 */
#include "peak_marks_win.h"

#include <windows.h>

#include <string>

#include "char.h"
#include "dialog_values.h"
#include "frame_state.h"
#include "mixture.h"
#include "nolt_newmod.h"
#include "nolt_window_win.h"
#include "plot_box.h"
#include "plots_axis.h"
#include "plots_win.h"

namespace nolt {

void MARK_PEAKS(float cutoff) {
    HDC dc = WINDOW_HANDLES.FRAME_DC;
    if (!dc) return;
    if (cutoff < 0.0f) cutoff = 0.0f;
    const ReflectionList& list = REFLECTION_LIST;
    // Each label stands on its peak as drawn: in a mixture the phase's curve is on the common scale.
    const float height = MIXTURE_LABEL_SCALE();
    SetTextColor(dc, static_cast<COLORREF>(PLOT_SETTINGS.TEXT_COLOR));
    SetBkMode(dc, TRANSPARENT);
    UINT align = SetTextAlign(dc, TA_RIGHT | TA_BOTTOM);
    for (int i = 1; i <= list.NREFL; ++i) {
        // The cutoff is compared with the unscaled intensity; the mixture scale only moves the
        // label.
        if (list.REFL_INTENSITY(i) < cutoff) continue;
        int x = 0, y = 0;
        bool ok = true;
        CONVERT_WORLD_TO_PIXELS(list.REFL_POSITION(i), list.REFL_INTENSITY(i) * height, x, y, ok);
        y = LABEL_BOTTOM_ROW(y, PLOT_GEOMETRY.PLOT_HEIGHT);
        const std::string h = INDEX_TEXT(list.REFL_H(i)), k = INDEX_TEXT(list.REFL_K(i)), l = INDEX_TEXT(list.REFL_L(i));
        // The anchor is the text's lower right corner: with y = 100, l ends at row 100, k at 85
        // and h at 70.
        TextOutA(dc, x, y, l.c_str(), 2);
        TextOutA(dc, x, y - 15, k.c_str(), 2);
        TextOutA(dc, x, y - 30, h.c_str(), 2);
    }
    SetTextAlign(dc, align);
    SetBkMode(dc, OPAQUE);
}

namespace {

void draw_marker(HDC dc, int column) {
    const PlotBox box = PLOT_BOX();
    MoveToEx(dc, column, TRUNC(box.top()), nullptr);
    LineTo(dc, column, TRUNC(box.y(plot_box::MARKER_TOP_END)));
    MoveToEx(dc, column, TRUNC(box.bottom()), nullptr);
    LineTo(dc, column, TRUNC(box.y(plot_box::MARKER_BOTTOM_END)));
}

}  // namespace

// On an early return, column and the old marker stay as they were.
void NEAREST_PEAK(int& column) {
    if (REFLECTION_LIST.NREFL == 0) return;
    float X = 0, Y = 0;
    bool ok = false;
    CONVERT_PIXELS_TO_WORLD(column, 0, X, Y, ok);
    if (!ok) return;
    FoundPeak found;
    if (!FIND_NEAREST_LINE(X, found)) return;
    HDC dc = WINDOW_HANDLES.FRAME_DC;
    HGDIOBJ previous = SelectObject(dc, PLOT_PENS.POSITION_PEN);
    int rop = SetROP2(dc, R2_NOTXORPEN);
    // Under R2_NOTXORPEN a second identical stroke restores the pixels, so this erases the old
    // marker. If drawn were still true after a repaint, it would add a stray one instead.
    if (PEAK_MARKER.drawn) draw_marker(dc, PEAK_MARKER.column);
    int px = 0, py = 0;
    CONVERT_WORLD_TO_PIXELS(found.x, 0.0f, px, py, ok);
    draw_marker(dc, px);
    SetROP2(dc, rop);
    SelectObject(dc, previous);
    SET_STATUS_PARTS();
    SET_STATUS_TEXT(2, PEAK_STATUS_TEXT(found).c_str());
    PEAK_MARKER.drawn = true;
    PEAK_MARKER.column = px;
    PEAK_MARKER.x_value = found.x;
    column = px;
}

}  // namespace nolt
