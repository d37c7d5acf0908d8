// The plot box: where the frame of the pattern, its ticks, labels and axis titles stand in the plot
// area.  Every place is a fixed proportion of the area's width W or height H, so the plot keeps its
// shape at any window size and on a printed page; the screen drawing, the cursor read-out, the
// position lines, the peak marking and the printing all take their places from here.  Portable.
#pragma once

namespace nolt {

// The proportions, as fractions of W (columns) or H (rows).
namespace plot_box {
constexpr float LEFT = 0.1f;     // frame sides (W); the horizontal axis runs from LEFT to RIGHT
constexpr float RIGHT = 0.9f;
constexpr float TOP = 0.05f;     // frame top and bottom (H); intensity TOP_INTENSITY at TOP, 0 at BOTTOM
constexpr float BOTTOM = 0.85f;
constexpr float SPAN = 0.8f;     // frame width (W) and height (H), RIGHT - LEFT and BOTTOM - TOP
constexpr float MIRROR = 0.9f;   // TOP + BOTTOM (H): turns a height measured upward into a window row
constexpr float TOP_INTENSITY = 105.0f;   // the intensity at the frame top: room above a peak of 100

// Intensity ticks on both sides of the frame, one every 10: the ends of the short ticks and of the
// long ones at 50 and 100 (W).
constexpr float LEFT_TICK_END = 0.11f, LEFT_LONG_TICK_END = 0.12f;
constexpr float RIGHT_TICK_END = 0.89f, RIGHT_LONG_TICK_END = 0.88f;
// Horizontal-axis ticks hang from the frame bottom; the tick at a whole value is longer by
// X_LONG_TICK_EXTRA (H).  Their labels start at row X_LABEL_ROW (H).
constexpr float X_TICK_END_A = 0.82f, X_TICK_END_B = 0.045f;   // the tick end is A H + B H
constexpr float X_LONG_TICK_EXTRA = 0.01f;
constexpr float X_LABEL_ROW = 0.88f;
// The axis titles, one letter at a time: "INTENSITY" down column Y_TITLE_COLUMN (W) from row
// Y_TITLE_TOP, Y_TITLE_STEP (H) apart; the horizontal title along row X_TITLE_ROW (H) from column
// X_TITLE_LEFT, X_TITLE_STEP (W) apart.
constexpr float Y_TITLE_COLUMN = 0.05f, Y_TITLE_TOP = 0.07f, Y_TITLE_STEP = 0.084f;
constexpr float X_TITLE_LEFT = 0.38f, X_TITLE_ROW = 0.95f, X_TITLE_STEP = 0.04f;
// The marker of an identified peak: a stroke down from the frame top to MARKER_TOP_END and one up
// from the frame bottom to MARKER_BOTTOM_END (H).
constexpr float MARKER_TOP_END = 0.15f, MARKER_BOTTOM_END = 0.75f;
// The index labels of the peaks stay inside the frame: their top no higher than row PEAK_LABEL_TOP
// (H), their bottom no lower than the frame bottom.
constexpr float PEAK_LABEL_TOP = 0.1f;
}  // namespace plot_box

// A plot area W by H pixels and the places in it, unrounded: each caller rounds (NINT) or cuts
// (TRUNC) as its drawing needs.
struct PlotBox {
    float W = 0;
    float H = 0;

    float x(float fraction) const { return fraction * W; }
    float y(float fraction) const { return fraction * H; }

    float left() const { return x(plot_box::LEFT); }
    float right() const { return x(plot_box::RIGHT); }
    float top() const { return y(plot_box::TOP); }
    float bottom() const { return y(plot_box::BOTTOM); }
    float width() const { return x(plot_box::SPAN); }
    float height() const { return y(plot_box::SPAN); }
    float mirror() const { return y(plot_box::MIRROR); }
    float x_tick_end() const { return y(plot_box::X_TICK_END_A) + y(plot_box::X_TICK_END_B); }
};

// The plot box of PLOT_GEOMETRY: the frame window's plot area, or the page while printing.
PlotBox PLOT_BOX();

}  // namespace nolt
