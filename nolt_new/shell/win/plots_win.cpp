/*
 * Draws the frame, ticks, labels, titles and curve of the powder pattern with GDI, on the window's
 * own device context or, in mode 1, on the context the caller passes. CREATEPENS has to run first,
 * because the drawing routines select the handles held in PLOT_PENS. RECT_DRAW draws the frame,
 * then the x labels and the titles; MAKEPLOTS adds the curve separately and only on the window.
 * The plot size is shared state in PLOT_GEOMETRY, which PrintMode swaps for the page size during a
 * call, so PrintMode must be built before the plot box is asked for.
 */
#include "plots_win.h"

#include <cstring>
#include <vector>

#include "frame_state.h"
#include "nolt_newmod.h"
#include "nolt_settings.h"
#include "nolt_window_win.h"
#include "plots_axis.h"

namespace nolt {

PlotPens PLOT_PENS;
float PRINT_PAGE_WIDTH = 0.0f;
float PRINT_PAGE_HEIGHT = 0.0f;
LOGFONTA PRINT_FONT = {};
int PRINT_PEN_WIDTHS[3] = {1, 1, 1};

namespace {

static_assert(sizeof(LOGFONTA) == sizeof(FontRecord), "the settings' font record is a LOGFONTA");

float& W() { return PLOT_GEOMETRY.PLOT_WIDTH; }
float& H() { return PLOT_GEOMETRY.PLOT_HEIGHT; }

COLORREF color_of(int item) { return static_cast<COLORREF>(COLOR_VALUE(item)); }

// A pen or brush is taken out of the frame's own device context before it is deleted, so that the
// context never holds a deleted object.
void release(HGDIOBJ& obj, int kind) {
    // The context is given a stock pen or brush in place of the object, as stock objects need no
    // deletion. Only the frame's context is looked at: an object selected into another context
    // must be taken out there first.
    if (!obj) return;
    HDC dc = WINDOW_HANDLES.FRAME_DC;
    if (dc && GetCurrentObject(dc, kind) == obj) SelectObject(dc, GetStockObject(kind == OBJ_PEN ? BLACK_PEN : WHITE_BRUSH));
    DeleteObject(obj);
    obj = nullptr;
}
template <class T>
void release_handle(T& h, int kind) {
    // HPEN and HBRUSH are distinct types under strict Windows checking and cannot bind to
    // HGDIOBJ&, so the handle goes through a copy and is cleared here.
    HGDIOBJ o = h;
    release(o, kind);
    h = nullptr;
}

// Print mode replaces W, H and the pen widths for one call and restores them.
class PrintMode {
public:
    // The PRINT_ values must be set before this runs. Calls nest: when RECT_DRAW calls X_LABEL in
    // mode 1, the inner object saves the page size and puts the page size back, and the outer one
    // restores the screen's.
    PrintMode(int mode, bool widths) : active_(mode == 1), widths_(widths) {
        if (!active_) return;
        w_ = W();
        h_ = H();
        W() = PRINT_PAGE_WIDTH;
        H() = PRINT_PAGE_HEIGHT;
        if (widths_)
            for (int i = 0; i < 3; ++i) {
                pens_[i] = PLOT_SETTINGS.PEN_WIDTHS(i + 1);
                PLOT_SETTINGS.PEN_WIDTHS(i + 1) = PRINT_PEN_WIDTHS[i];
            }
    }
    ~PrintMode() {
        if (!active_) return;
        W() = w_;
        H() = h_;
        if (widths_)
            for (int i = 0; i < 3; ++i) PLOT_SETTINGS.PEN_WIDTHS(i + 1) = pens_[i];
    }

private:
    bool active_, widths_;
    float w_ = 0, h_ = 0;
    int pens_[3] = {0, 0, 0};
};

// Outside mode 1 the passed context is ignored, so callers may give nullptr.
HDC target(int mode, HDC dc) { return mode == 1 ? dc : WINDOW_HANDLES.FRAME_DC; }

// The font of the plot texts; null when it cannot be made (the context's font is used then).
HFONT make_font(int mode) {
    // The caller owns the font and must select it out of the context before deleting it.
    LOGFONTA lf;
    if (mode == 1) lf = PRINT_FONT;
    else std::memcpy(&lf, &PLOT_SETTINGS.TEXT_FONT, sizeof lf);
    return CreateFontIndirectA(&lf);
}

void line(HDC dc, int x1, int y1, int x2, int y2) {
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

}  // namespace

void DELETEPENS() {
    release_handle(PLOT_PENS.TEXT_PEN, OBJ_PEN);
    release_handle(PLOT_PENS.RECT_PEN, OBJ_PEN);
    release_handle(PLOT_PENS.PATTERN_PEN, OBJ_PEN);
    release_handle(PLOT_PENS.POSITION_PEN, OBJ_PEN);
    release_handle(PLOT_PENS.BACKGROUND_IN_BRUSH, OBJ_BRUSH);
    release_handle(PLOT_PENS.BACKGROUND_OUT_BRUSH, OBJ_BRUSH);
}

void CREATEPENS() {
    // Pens keep the colour and width they were made with, so this runs again after either changes.
    // Releasing first avoids leaking the old set; a pen installed by SET_PATTERN_PEN is lost too.
    DELETEPENS();
    const auto& w = PLOT_SETTINGS.PEN_WIDTHS;
    PLOT_PENS.TEXT_PEN = CreatePen(PS_SOLID, w(1), color_of(1));
    PLOT_PENS.RECT_PEN = CreatePen(PS_SOLID, w(1), color_of(2));
    PLOT_PENS.PATTERN_PEN = CreatePen(PS_SOLID, w(2), color_of(3));
    PLOT_PENS.POSITION_PEN = CreatePen(PS_SOLID, w(3), color_of(4));
    PLOT_PENS.BACKGROUND_IN_BRUSH = CreateSolidBrush(color_of(5));
    PLOT_PENS.BACKGROUND_OUT_BRUSH = CreateSolidBrush(color_of(6));
}

void SET_PATTERN_PEN(HPEN pen) {
    // Setting the current pen again must do nothing, or the release below would delete the very
    // pen being installed. After the call PLOT_PENS owns the pen.
    if (pen == PLOT_PENS.PATTERN_PEN) return;
    release_handle(PLOT_PENS.PATTERN_PEN, OBJ_PEN);
    PLOT_PENS.PATTERN_PEN = pen;
}

void RECT_DRAW(int mode, HDC dc) {
    PrintMode pm(mode, true);
    HDC d = target(mode, dc);
    const PlotBox box = PLOT_BOX();
    HGDIOBJ previous = SelectObject(d, PLOT_PENS.RECT_PEN);
    MoveToEx(d, NINT(box.left()), NINT(box.top()), nullptr);
    LineTo(d, NINT(box.left()), NINT(box.bottom()));
    LineTo(d, NINT(box.right()), NINT(box.bottom()));
    LineTo(d, NINT(box.right()), NINT(box.top()));
    LineTo(d, NINT(box.left()), NINT(box.top()));
    float step = (box.bottom() - box.top()) / (plot_box::TOP_INTENSITY / 10.0f);   // a tick every 10
    // The first tick stands one step above the bottom line, at intensity 10. The 5th and 10th, at
    // 50 and 100, are the long ones, and the loop ends early if the box top is reached.
    float y = box.bottom() - step;
    for (int k = 1; y >= box.top() && k <= 10; ++k) {
        float a = (k == 5 || k == 10) ? plot_box::LEFT_LONG_TICK_END : plot_box::LEFT_TICK_END;
        float b = (k == 5 || k == 10) ? plot_box::RIGHT_LONG_TICK_END : plot_box::RIGHT_TICK_END;
        line(d, NINT(box.left()), NINT(y), NINT(box.x(a)), NINT(y));
        line(d, NINT(box.right()), NINT(y), NINT(box.x(b)), NINT(y));
        y = y - step;
    }
    if (PLOT_SETTINGS.X_INTERVAL_MODE == "D ") CALCULATE_X_INTERVAL(mode, dc);
    else X_LABEL(mode, dc);
    DISPLAY_TEXT(mode, dc);
    SelectObject(d, previous);
}

void CALCULATE_X_INTERVAL(int mode, HDC dc) {
    // There is no PrintMode here: in printing, the page size is in place only because RECT_DRAW,
    // the caller, still holds its own.
    SET_DEFAULT_X_INTERVAL();
    X_LABEL(mode, dc);
}

void X_LABEL(int mode, HDC dc) {
    PrintMode pm(mode, false);
    HDC d = target(mode, dc);
    HGDIOBJ previous = SelectObject(d, PLOT_PENS.RECT_PEN);
    SelectObject(d, PLOT_PENS.TEXT_PEN);
    HFONT font = make_font(mode);
    HGDIOBJ old_font = font ? SelectObject(d, font) : nullptr;
    std::vector<XTick> ticks = X_LABEL_TICKS();
    SetBkMode(d, TRANSPARENT);
    SetTextColor(d, static_cast<COLORREF>(PLOT_SETTINGS.TEXT_COLOR));
    SetTextAlign(d, TA_CENTER | TA_TOP);
    for (const XTick& t : ticks) {
        SelectObject(d, PLOT_PENS.RECT_PEN);
        line(d, t.px, t.top, t.px, t.bottom);
        TextOutA(d, t.label_x, t.label_y, t.label.c_str(), static_cast<int>(t.label.size()));
    }
    // A font still selected cannot be deleted properly, so the old one goes back first. If no font
    // was made, nothing was replaced.
    if (font) {
        SelectObject(d, old_font);
        DeleteObject(font);
    }
    SelectObject(d, previous);
}

void DISPLAY_TEXT(int mode, HDC dc) {
    PrintMode pm(mode, false);
    HDC d = target(mode, dc);
    const PlotBox box = PLOT_BOX();
    HGDIOBJ previous = SelectObject(d, PLOT_PENS.TEXT_PEN);
    HFONT font = make_font(mode);
    HGDIOBJ old_font = font ? SelectObject(d, font) : nullptr;
    SetTextColor(d, static_cast<COLORREF>(PLOT_SETTINGS.TEXT_COLOR));
    SetTextAlign(d, TA_CENTER | TA_TOP);
    SetBkMode(d, TRANSPARENT);
    const char* vertical = "INTENSITY ";
    float y = box.y(plot_box::Y_TITLE_TOP);
    for (int k = 0; k < 10; ++k) {
        TextOutA(d, NINT(box.x(plot_box::Y_TITLE_COLUMN)), NINT(y), vertical + k, 1);
        y = y + box.y(plot_box::Y_TITLE_STEP);
    }
    // Both titles have exactly 7 characters, the blank after ENERGY included, because the loop
    // below writes 7 letters one by one.
    const char* horizontal = RADIATION_IN_USE.RADIATION_TYPE == Radiation::EnergyDispersive ? "ENERGY " : "2-THETA";
    int x = TRUNC(box.x(plot_box::X_TITLE_LEFT));
    int ty = TRUNC(box.y(plot_box::X_TITLE_ROW));
    for (int k = 0; k < 7; ++k) {
        TextOutA(d, x, ty, horizontal + k, 1);
        x = TRUNC(static_cast<float>(x) + box.x(plot_box::X_TITLE_STEP));
    }
    if (font) {
        SelectObject(d, old_font);
        DeleteObject(font);
    }
    SelectObject(d, previous);
}

void MAKEPLOTS() {
    HDC d = WINDOW_HANDLES.FRAME_DC;
    HGDIOBJ previous = SelectObject(d, PLOT_PENS.PATTERN_PEN);
    SetROP2(d, R2_COPYPEN);
    const PlotBox box = PLOT_BOX();
    float l = RADIATION_IN_USE.LEFT_LIMIT, r = RADIATION_IN_USE.RIGHT_LIMIT;
    int n = NINT(box.width());
    // Never past the samples the profile holds (its last computation may be for another width).
    int have = PIXEL_PROFILE.PIXEL_INTENSITY.count();
    if (n > have) n = have;
    // This also protects the lines below: sample 1 exists and the rounded width is not zero when
    // it divides.
    if (n < 1) {
        SelectObject(d, previous);
        return;
    }
    float x = l < r ? l : r;
    // The step comes from the full width, not from n, so a short profile ends early instead of
    // being stretched. With limits 10 and 60 and a width of 500 the step is 0.1; 400 samples then
    // reach 50.
    float dx = (r > l ? r - l : l - r) / static_cast<float>(NINT(box.width()));
    int px = 0, py = 0;
    bool ok = true;
    CONVERT_WORLD_TO_PIXELS(x, PIXEL_PROFILE.PIXEL_INTENSITY(1), px, py, ok);
    MoveToEx(d, px, py, nullptr);
    int left_edge = NINT(box.left()), right_edge = NINT(box.right());
    for (int i = 1; i <= n; ++i) {
        x = x + dx;
        CONVERT_WORLD_TO_PIXELS(x, PIXEL_PROFILE.PIXEL_INTENSITY(i), px, py, ok);
        // The column is counted from the edge, one pixel per sample. With the left limit above the
        // right one, x still grows from the smaller limit, so the curve runs from the right edge
        // leftwards.
        LineTo(d, l < r ? left_edge + i : right_edge - i, py);
    }
    SelectObject(d, previous);
}

}  // namespace nolt
