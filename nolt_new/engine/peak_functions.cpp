#include "peak_functions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "filenames.h"
#include "formatted_text.h"
#include "nolt_newmod.h"

namespace nolt {

namespace {

// Degrees per radian in single precision: the Ka2 lines are placed with this value.
constexpr float DEGREES_PER_RADIAN = 57.295776f;
// A main line's Gaussian carries twice its listed intensity, its Ka2 line once (half the weight).
constexpr double MAIN_LINE_WEIGHT = 2.0;
constexpr double KA2_LINE_WEIGHT = 1.0;

constexpr double PROFILE_FULL_SCALE = 100.0;        // the highest sample of the curve

// Sum of Gaussians of the given centres, widths and weights at the ascending points x0 + p*step,
// p = 0 .. n-1, added into out.  The centres ascend; each point takes only the peaks within the
// cut-off of the widest peak.
void add_peaks(const std::vector<double>& centre, const std::vector<double>& width,
               const std::vector<double>& weight, double x0, double step, int n, std::vector<double>& out) {
    const size_t m = centre.size();
    if (m == 0) return;
    double wmax = 0;
    for (double w : width) wmax = std::max(wmax, std::fabs(w));
    const double reach = PROFILE_CUTOFF_WIDTHS * wmax;
    size_t first = 0;
    double x = x0;
    for (int p = 0; p < n; ++p, x += step) {
        while (first < m && centre[first] < x - reach) ++first;
        double y = 0;
        for (size_t i = first; i < m && centre[i] <= x + reach; ++i) {
            double u = (x - centre[i]) / width[i];
            if (u > PROFILE_CUTOFF_WIDTHS || u < -PROFILE_CUTOFF_WIDTHS) continue;
            y += weight[i] / width[i] * std::exp(-0.5 * u * u);
        }
        out[static_cast<size_t>(p)] += y;
    }
}

}  // namespace

std::vector<double> PATTERN_SAMPLES(double x0, double step, int npts) {
    const RadiationInUse& r = RADIATION_IN_USE;
    const ReflectionList& list = REFLECTION_LIST;
    std::vector<double> sample(static_cast<size_t>(std::max(npts, 0)), 0.0);
    const int m = list.NREFL;
    std::vector<double> centre(static_cast<size_t>(m)), width(static_cast<size_t>(m)), weight(static_cast<size_t>(m));
    for (int i = 1; i <= m; ++i) {
        centre[static_cast<size_t>(i - 1)] = list.REFL_POSITION(i);
        width[static_cast<size_t>(i - 1)] = list.REFL_WIDTH(i);
        weight[static_cast<size_t>(i - 1)] = MAIN_LINE_WEIGHT * list.REFL_INTENSITY(i);
    }
    add_peaks(centre, width, weight, x0, step, npts, sample);
    if (r.N_WAVELENGTHS == 2) {
        // The Ka2 line: same width, half the weight, at the angle of the second wavelength.
        for (int i = 1; i <= m; ++i) {
            double s = std::min(static_cast<double>(r.WAVELENGTH2) / (2.0 * list.REFL_D(i)), 1.0);
            centre[static_cast<size_t>(i - 1)] = 2.0 * std::asin(s) * DEGREES_PER_RADIAN;
            weight[static_cast<size_t>(i - 1)] = KA2_LINE_WEIGHT * list.REFL_INTENSITY(i);
        }
        add_peaks(centre, width, weight, x0, step, npts, sample);
    }
    return sample;
}

long long PROFILE_POINT_COUNT(bool by_increment, long long npix, float xstep, double span) {
    long long n = std::max(npix, 0LL);
    if (by_increment) {
        if (!(xstep > 0)) return -1;
        const double c = span / xstep;
        if (!std::isfinite(c) || c > MAX_PROFILE_SAMPLES) return -1;
        n = std::llround(c) + 1;
    }
    return n > MAX_PROFILE_SAMPLES ? -1 : n;
}

void COMPUTE_INTENSITIES_AT_EACH_PIXEL(float plot_width) {
    const RadiationInUse& r = RADIATION_IN_USE;
    ProfileRequest& req = PROFILE_REQUEST;
    const bool file_mode = req.PROFILE_MODE;

    long long n;
    const double span = std::fabs(static_cast<double>(r.RIGHT_LIMIT) - r.LEFT_LIMIT);
    if (!file_mode) {
        n = std::lround(SAMPLES_PER_CLIENT_PIXEL * plot_width);
        if (n < 0) n = 0;
        if (n > MAX_PROFILE_SAMPLES) return;
    } else {
        n = PROFILE_POINT_COUNT(req.PROFILE_BY_INCREMENT != 0, req.PROFILE_NPIX, req.PROFILE_XSTEP, span);
        if (n < 0) return;
    }
    const int npts = static_cast<int>(n);

    // With one point the step is 0: the sample lies on the lower limit.
    const double step = npts > 1 ? span / (npts - 1) : 0.0;
    const double x0 = std::min(r.LEFT_LIMIT, r.RIGHT_LIMIT);

    std::vector<double> sample = PATTERN_SAMPLES(x0, step, npts);

    double top = 0;
    for (double y : sample) top = std::max(top, y);
    // An empty or all-zero pattern is a flat line at 0: the scale is then 1, never 0.
    PIXEL_PROFILE.PIXEL_SCALE = top > 0 ? static_cast<float>(top / PROFILE_FULL_SCALE) : 1.0f;
    const double scale = PIXEL_PROFILE.PIXEL_SCALE;

    if (!file_mode) {
        PixelProfile& pp = PIXEL_PROFILE;
        pp.PIXEL_INTENSITY.assign(npts + 1, 0.0f);   // values 1..n, and the spare n+1 (0)
        for (int p = 1; p <= npts; ++p)
            pp.PIXEL_INTENSITY(p) = static_cast<float>(static_cast<float>(sample[static_cast<size_t>(p - 1)]) / scale);
        pp.NPIX = npts;
        return;
    }

    std::string path = JOIN_PATH(PROGRAM_PATHS.PROGRAM_FOLDER.trim(), "profile.txt");
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return;
    std::fputs((ftext::X(13) + "X" + ftext::X(10) + "Y\n").c_str(), f);
    for (int p = 1; p <= npts; ++p) {
        double x = (p - 1) * step + x0;
        double y = static_cast<float>(sample[static_cast<size_t>(p - 1)]) / scale * req.PROFILE_SCALE + req.PROFILE_BACKGROUND;
        std::fputs((ftext::X(6) + ftext::F(x, 10, 3) + ftext::F(y, 10, 3) + "\n").c_str(), f);
    }
    std::fclose(f);
}

}  // namespace nolt
