// The arithmetic of a printed page: the pattern sampled across the page width and the conversion of
// pattern points to printer pixels.  Portable; the printing itself (win/print_win.cpp) draws with it.
#pragma once
#include <vector>

namespace nolt {

// The pattern of the last print: samples 1 to n + 1 (slot 0 unused) scaled to a maximum of 100, and
// the divisor used.  Separate from the screen profile, which printing leaves alone.
struct PrintProfile {
    std::vector<float> PRINT_INTENSITY;
    float PRINT_SCALE = 0;
    int n = 0;              // number of steps; n + 1 samples
    double step = 0;        // |RIGHT_LIMIT - LEFT_LIMIT| / n
    double x0 = 0;          // min(LEFT_LIMIT, RIGHT_LIMIT)
};
extern PrintProfile PRINT_PROFILE;

// Fills PRINT_PROFILE for a page `page_width` printer pixels wide: n = nint(0.8 W) steps, the samples
// at x0 + (c - 1) step for c = 1 .. n + 1 (the last on the upper limit).  An empty reflection list
// gives a flat line at 0 (the divisor is then 1, not 0).
void COMPUTE_INTENSITIES_FOR_PRINTER(float page_width);
// x value of sample c (1-based).
double PRINT_SAMPLE_X(int c);

// A pattern point to printer pixels on a page W by H: LEFT_LIMIT at 0.1 W, RIGHT_LIMIT at 0.9 W,
// intensity 0 at 0.85 H and 105 at 0.05 H.
void CONVERT_WORLD_TO_PRINTPIXELS(float x, float intensity, int& px, int& py, float W, float H);
// The printer column of the end of curve segment i (1 .. n): from the left edge of the plot area
// for rising limits, from its right edge for falling ones.
int PRINT_CURVE_COLUMN(int i, float W);

}  // namespace nolt
