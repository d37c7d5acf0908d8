// The plot's coordinate system and the tick and label engine of its horizontal axis.  Portable: the
// GDI code of the plot (win/plots_win.cpp) draws what these routines compute, and the cursor
// read-out, the peak marking and the printing use the same conversions.
//
// The horizontal world quantity runs from LEFT_LIMIT at the left side of the plot box to RIGHT_LIMIT
// at its right side (either may be the larger), the intensity from 0 at its bottom to 105 at its top
// (plot_box.h), in the plot area of PLOT_GEOMETRY.
#pragma once
#include <string>
#include <vector>

#include "plot_box.h"

namespace nolt {

// Rounding to the nearest integer, halves away from zero, and cutting toward zero, on 32-bit reals.
int NINT(float x);
int TRUNC(float x);

// World x value and intensity to client pixel column and row; ok is always true.
void CONVERT_WORLD_TO_PIXELS(float wx, float wy, int& px, int& py, bool& ok);
// Client pixel column and row to world values; ok false when no conversion is possible (a plot
// 1 pixel wide or less, or no plot height at all).
void CONVERT_PIXELS_TO_WORLD(int px, int py, float& wx, float& wy, bool& ok);

// The two-decimal text of v: written right-aligned in 8 columns with 2 decimals in a 10-character
// field.  A value too wide for 8 columns is written as wide as it needs (the axis must still be
// labelled, and the tick rules need its ".").
std::string TWO_DECIMAL_TEXT(double v);

// v as a fraction n/m with m in {1, 10, 100}, exact at two decimals.
void CONVERT_TO_INTEGER(float x, int& n, int& m);
// whole: the two characters after the first "." of text are "00".
void CHK_FOR_WHOLE(const char* text, int length, bool& whole);
// w: the smallest whole number greater than x.
void NEAREST_WHOLE_NUMBER(float x, int& w);
// out (10 characters): text left-justified and cut after dec decimals (0, 1 or 2).
void X_LABEL_FORMAT(const char* text, int length, char* out, int out_length, int dec);
// dec: the number of decimals the x labels need for this signed step.
void CHK_FOR_DECIMALPLACES(float step, int& dec);

// The default tick interval from the span of the limits in use: 20, 10, 1, 0.5, 0.25 or 0.1.
float DEFAULT_X_INTERVAL(float left, float right);
// Sets X_INTERVAL by the default rule (the drawing part of CALCULATE_X_INTERVAL lives in the plot).
void SET_DEFAULT_X_INTERVAL();

// One tick of the x axis with its label.
struct XTick {
    float value = 0;       // world x value
    int px = 0;            // pixel column
    int top = 0;           // tick from (px, top) down to (px, bottom)
    int bottom = 0;
    bool whole = false;    // a whole value: the longer tick
    std::string label;     // without blanks
    int label_x = 0;       // reference point of the label (centred, top-aligned)
    int label_y = 0;
};
// The x ticks of X_LABEL for the current settings and plot size.  In default mode it also stores
// the first tick value in TICK_START.  The run is bounded (at most MAX_X_TICKS ticks).
std::vector<XTick> X_LABEL_TICKS();
// The most ticks one run draws.  The widest axis the limit checks allow (180) at the smallest
// interval they allow (0.01) has 18001 ticks, and every one of them is drawn; the bound only ends a
// run made from values that no check has seen.
constexpr int MAX_X_TICKS = 18001;

}  // namespace nolt
