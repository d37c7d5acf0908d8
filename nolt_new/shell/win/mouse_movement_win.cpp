// The cursor read-out and the position lines of the frame window.  The lines are drawn in the
// not-xor raster mode, so a second drawing at the same place removes a line and restores the plot.
#include "mouse_movement_win.h"

#include <windows.h>

#include <cstring>

#include "frame_state.h"
#include "mouse_readout.h"
#include "nolt_newmod.h"
#include "nolt_window_win.h"
#include "plots_win.h"
#include "plots_axis.h"

namespace nolt {

namespace {

void hline(HDC dc, int y) {
    MoveToEx(dc, TRUNC(PLOT_BOX().right()), y, nullptr);
    LineTo(dc, TRUNC(PLOT_BOX().left()), y);
}
void vline(HDC dc, int x) {
    MoveToEx(dc, x, TRUNC(PLOT_BOX().bottom()), nullptr);
    LineTo(dc, x, TRUNC(PLOT_BOX().top()));
}
POINT pt(const PixelPos& p) { return POINT{p.x, p.y}; }
PixelPos pos(int x, int y) {
    PixelPos p;
    p.x = x;
    p.y = y;
    return p;
}

// Moves a position line: drawn with the inverting pen, the old line is wiped and the new one drawn.
void move_position_line(void (*line)(HDC, int), int old_at, int new_at) {
    HDC dc = WINDOW_HANDLES.FRAME_DC;
    HGDIOBJ previous = SelectObject(dc, PLOT_PENS.POSITION_PEN);
    SetROP2(dc, R2_NOTXORPEN);
    line(dc, old_at);
    line(dc, new_at);
    SelectObject(dc, previous);
}

}  // namespace

void MOUSE_MOVEMENT(int x, int y) {
    UPDATE_READOUT_TEXTS(x, y);
    // Each text goes with a zero byte after its 255 characters.
    char text[READOUT_LEN + 1];
    std::memcpy(text, READOUT_POSITION_TEXT.data(), READOUT_LEN);
    text[READOUT_LEN] = '\0';
    SET_STATUS_TEXT(0, text);
    std::memcpy(text, READOUT_INTENSITY_TEXT.data(), READOUT_LEN);
    text[READOUT_LEN] = '\0';
    SET_STATUS_TEXT(1, text);
}

void H_LINE(POINT now, POINT old) { move_position_line(hline, old.y, now.y); }

void V_LINE(POINT now, POINT old) { move_position_line(vline, old.x, now.x); }

void MOUSE_MOVE(int x, int y) {
    MOUSE_POS = pos(x, y);
    MOUSE_MOVEMENT(x, y);
    const PlotBox box = PLOT_BOX();
    int top = NINT(box.top()), bottom = NINT(box.bottom());
    int left = NINT(box.left()), right = NINT(box.right());
    bool in_y = top <= y && y <= bottom;
    bool in_x = left <= x && x <= right;
    SetCursor(LoadCursor(nullptr, in_x && in_y ? IDC_CROSS : IDC_ARROW));
    HDC dc = WINDOW_HANDLES.FRAME_DC;
    SelectObject(dc, PLOT_PENS.POSITION_PEN);

    if (PLOT_SETTINGS.HORIZONTAL_LINE_FLAG == 1) {
        if (HLINE_DRAWN) {
            PixelPos to = MOUSE_POS;
            if (y < top) to = pos(TRUNC(box.left()), top);
            else if (y > bottom) to = pos(TRUNC(box.left()), bottom);
            H_LINE(pt(to), pt(HLINE_POS));
            HLINE_POS = to;
        } else if (in_y) {
            SetROP2(dc, R2_NOTXORPEN);
            hline(dc, y);
            HLINE_POS = MOUSE_POS;
            HLINE_DRAWN = true;
        }
    } else if (HLINE_DRAWN) {
        SetROP2(dc, R2_NOTXORPEN);
        hline(dc, HLINE_POS.y);
        HLINE_DRAWN = false;
    }

    if (PLOT_SETTINGS.VERTICAL_LINE_FLAG == 1) {
        if (VLINE_DRAWN) {
            PixelPos to = MOUSE_POS;
            if (x < left) to = pos(left, TRUNC(box.top()));
            else if (x > right) to = pos(right, TRUNC(box.top()));
            V_LINE(pt(to), pt(VLINE_POS));
            VLINE_POS = to;
        } else if (in_x) {
            SetROP2(dc, R2_NOTXORPEN);
            vline(dc, x);
            VLINE_POS = MOUSE_POS;
            VLINE_DRAWN = true;
            SetCursor(LoadCursor(nullptr, IDC_CROSS));
        }
    } else if (VLINE_DRAWN) {
        SetROP2(dc, R2_NOTXORPEN);
        vline(dc, VLINE_POS.x);
        VLINE_DRAWN = false;
    }
    // The position pen stays selected and the mode inverting; the next paint sets copying again.
    SelectObject(dc, PLOT_PENS.POSITION_PEN);
    SetROP2(dc, R2_NOTXORPEN);
}

void PAINT_POSITION_LINES() {
    if (!LINES_PENDING) {
        // The background fill of this paint has wiped them.
        HLINE_DRAWN = false;
        VLINE_DRAWN = false;
        return;
    }
    SetCursor(LoadCursor(nullptr, IDC_CROSS));
    LINES_PENDING = false;
    const PlotBox box = PLOT_BOX();
    HDC dc = WINDOW_HANDLES.FRAME_DC;
    int x = MOUSE_POS.x, y = MOUSE_POS.y;
    HLINE_DRAWN = false;
    VLINE_DRAWN = false;
    HGDIOBJ previous = SelectObject(dc, PLOT_PENS.POSITION_PEN);
    SetROP2(dc, R2_NOTXORPEN);
    if (PLOT_SETTINGS.HORIZONTAL_LINE_FLAG == 1 && NINT(box.top()) <= y && y <= NINT(box.bottom())) {
        hline(dc, y);
        HLINE_POS = MOUSE_POS;
        HLINE_DRAWN = true;
    }
    if (PLOT_SETTINGS.VERTICAL_LINE_FLAG == 1 && NINT(box.left()) <= x && x <= NINT(box.right())) {
        vline(dc, x);
        VLINE_POS = MOUSE_POS;
        VLINE_DRAWN = true;
    }
    SelectObject(dc, previous);
}

}  // namespace nolt
