// Drawing the powder pattern: the pens and brushes of the plot, the frame with its ticks, labels and
// titles, and the pattern curve.  Windows only; the coordinates come from plots_axis.h, and the
// whole plot with a mixture's curves is drawn by plot_pattern_win.h.
#pragma once
#include <windows.h>

namespace nolt {

// Pens and brushes of the plot (made by CREATEPENS from the colour table and pen widths).
struct PlotPens {
    HPEN TEXT_PEN = nullptr;
    HPEN RECT_PEN = nullptr;
    HPEN PATTERN_PEN = nullptr;
    HPEN POSITION_PEN = nullptr;
    HBRUSH BACKGROUND_IN_BRUSH = nullptr;
    HBRUSH BACKGROUND_OUT_BRUSH = nullptr;
};
extern PlotPens PLOT_PENS;

// What print mode (mode 1) draws with: the page size, the printer font and pen widths.  Set by the
// printing of the pattern.
extern float PRINT_PAGE_WIDTH;
extern float PRINT_PAGE_HEIGHT;
extern LOGFONTA PRINT_FONT;
extern int PRINT_PEN_WIDTHS[3];

void CREATEPENS();
void DELETEPENS();
// Makes `pen` the pattern pen, which MAKEPLOTS draws with; the pen it replaces is released.
void SET_PATTERN_PEN(HPEN pen);
void RECT_DRAW(int mode, HDC dc);
void CALCULATE_X_INTERVAL(int mode, HDC dc);
void X_LABEL(int mode, HDC dc);
void DISPLAY_TEXT(int mode, HDC dc);
void MAKEPLOTS();

}  // namespace nolt
