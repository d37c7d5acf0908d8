// The pattern as a sum of Gaussian peaks, sampled per pixel or written to profile.txt.
#pragma once

#include <vector>

namespace nolt {

// The pattern of the current reflection list (main lines and, with the Ka pair, the Ka2 lines) at
// the n ascending points x0 + p * step, p = 0 .. n - 1, unscaled.
std::vector<double> PATTERN_SAMPLES(double x0, double step, int n);

// Screen mode: fills PIXEL_PROFILE with nint(0.8 * plot_width) samples, plot_width being the client
// width of the plot.  Profile-file mode (PROFILE_REQUEST.PROFILE_MODE): writes profile.txt in the
// program folder, sampled as the request says; the plot width does not count.
void COMPUTE_INTENSITIES_AT_EACH_PIXEL(float plot_width);

// The plotted curve has one sample per pixel column across the plot box, which spans this fraction
// of the client width.
constexpr double SAMPLES_PER_CLIENT_PIXEL = 0.8;
// The most samples a profile file may hold.
constexpr double MAX_PROFILE_SAMPLES = 1.0e7;

// The number of points of profile.txt over an x span of `span`: `npix` when sampling by number of
// points, else the span divided into steps of `xstep` with both ends sampled.  -1 when the sampling
// gives more than MAX_PROFILE_SAMPLES points, or by increment a step that is not positive.  The
// Create Profile File dialog refuses what this refuses, so the file is never silently left unwritten.
long long PROFILE_POINT_COUNT(bool by_increment, long long npix, float xstep, double span);

// Peaks whose centre lies more than this many widths from a sample are left out of it: the
// neglected tail is then far below the printed precision.
constexpr double PROFILE_CUTOFF_WIDTHS = 12.0;

}  // namespace nolt
