/*
 * Samples the pattern at one-pixel spacing across the printed frame, scales a positive maximum to
 * 100 and gives page positions; COMPUTE_INTENSITIES_FOR_PRINTER must run before PRINT_SAMPLE_X,
 * which reads the start and step left in PRINT_PROFILE.
 */
#include "print_page.h"

#include <algorithm>
#include <cmath>

#include "nolt_newmod.h"
#include "peak_functions.h"
#include "plots_axis.h"

namespace nolt {

PrintProfile PRINT_PROFILE;

void COMPUTE_INTENSITIES_FOR_PRINTER(float page_width) {
    const RadiationInUse& r = RADIATION_IN_USE;
    PrintProfile& p = PRINT_PROFILE;
    p.n = std::max(NINT(PlotBox{page_width, 0.0f}.width()), 0);
    // Samples are numbered 1 to n + 1 and element 0 stays unused: a page 1000 wide gives n = 800
    // and 801 samples.
    p.PRINT_INTENSITY.assign(static_cast<size_t>(p.n) + 2, 0.0f);
    const double span = std::fabs(static_cast<double>(r.RIGHT_LIMIT) - r.LEFT_LIMIT);
    p.step = p.n > 0 ? span / p.n : 0.0;
    p.x0 = std::min(r.LEFT_LIMIT, r.RIGHT_LIMIT);
    std::vector<double> s = PATTERN_SAMPLES(p.x0, p.step, p.n + 1);
    double top = 0;
    for (double y : s) top = std::max(top, y);
    // An empty or all-zero pattern prints as a flat line at 0.
    p.PRINT_SCALE = top > 0 ? static_cast<float>(top / 100.0) : 1.0f;
    for (int c = 1; c <= p.n + 1; ++c)
        p.PRINT_INTENSITY[static_cast<size_t>(c)] = static_cast<float>(s[static_cast<size_t>(c - 1)] / p.PRINT_SCALE);
}

double PRINT_SAMPLE_X(int c) { return PRINT_PROFILE.x0 + (c - 1) * PRINT_PROFILE.step; }

void CONVERT_WORLD_TO_PRINTPIXELS(float x, float intensity, int& px, int& py, float W, float H) {
    const RadiationInUse& r = RADIATION_IN_USE;
    const PlotBox box{W, H};
    const float span = r.RIGHT_LIMIT - r.LEFT_LIMIT;
    const float sx = span != 0.0f ? box.width() / span : 0.0f;
    px = NINT(sx * x + box.right() - sx * r.RIGHT_LIMIT);
    const float sy = box.height() / plot_box::TOP_INTENSITY;
    // yp is measured upward: intensity 0 gives 0.05 H, which the mirror turns into row 0.85 H, the
    // frame bottom.
    const int yp = NINT(sy * intensity + box.bottom() - sy * plot_box::TOP_INTENSITY);
    py = TRUNC(box.mirror() - static_cast<float>(yp));
}

// Sampling starts at the smaller limit, so on a reversed axis i counts leftward from the right
// side.
int PRINT_CURVE_COLUMN(int i, float W) {
    const RadiationInUse& r = RADIATION_IN_USE;
    const PlotBox box{W, 0.0f};
    return r.LEFT_LIMIT < r.RIGHT_LIMIT ? NINT(box.left()) + i : NINT(box.right()) - i;
}

}  // namespace nolt
