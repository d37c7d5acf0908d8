#include "plots_axis.h"

#include <cmath>
#include <cstring>

#include "fixedtext.h"
#include "formatted_text.h"
#include "frame_state.h"
#include "nolt_newmod.h"

namespace nolt {

namespace {

float LEFT() { return RADIATION_IN_USE.LEFT_LIMIT; }
float RIGHT() { return RADIATION_IN_USE.RIGHT_LIMIT; }
bool default_mode() { return PLOT_SETTINGS.X_INTERVAL_MODE == "D "; }

std::string left_justified(const std::string& s) {
    size_t first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first);
}

// A run of tick values from a start to an end with a signed step.  The values are counted in whole
// hundredths whenever the step is a whole number of hundredths (every default step, and every
// custom step as the settings file keeps it): single precision would otherwise drift (0.3 + 0.1 + ...
// misses 1.0, and a tick on a whole value would lose its long mark).  Any other step runs in reals.
// The continue test is exact at two decimals, as the labels are.
class TickRun {
public:
    TickRun(float start, float end, float step) : step_(step) {
        double h = static_cast<double>(step) * 100.0;
        exact_ = std::fabs(h - std::nearbyint(h)) < 1e-3;
        start_h_ = std::llround(static_cast<double>(start) * 100.0);
        end_h_ = std::llround(static_cast<double>(end) * 100.0);
        step_h_ = std::llround(h);
        value_ = start;
    }
    // The next value; false when the run has ended.
    bool next(double& v) {
        if (count_ >= MAX_X_TICKS) return false;
        if (count_ > 0 && (exact_ ? step_h_ == 0 : step_ == 0.0f)) return false;   // step 0: one value
        long long vh;
        if (exact_) {
            vh = start_h_ + count_ * step_h_;
            v = static_cast<double>(vh) / 100.0;
        } else {
            if (count_ > 0) value_ += step_;
            v = value_;
            vh = std::llround(static_cast<double>(value_) * 100.0);
        }
        bool go = (exact_ ? step_h_ : (step_ > 0 ? 1 : step_ < 0 ? -1 : 0)) >= 0 ? vh <= end_h_ : vh >= end_h_;
        if (!go) return false;
        ++count_;
        hundredths_ = vh;
        return true;
    }
    long long hundredths() const { return hundredths_; }

private:
    float step_;
    bool exact_ = false;
    long long start_h_ = 0, end_h_ = 0, step_h_ = 0, hundredths_ = 0;
    float value_ = 0;
    int count_ = 0;
};

bool on_grid(double q) { return std::fabs(q - std::nearbyint(q)) < 1e-6 * (std::fabs(q) > 1 ? std::fabs(q) : 1.0); }

// The first tick of default mode: the left limit, moved onto the grid of the step when its
// two-decimal text is not whole.
float first_tick(float left, float step) {
    std::string t = TWO_DECIMAL_TEXT(left);
    bool whole = false;
    CHK_FOR_WHOLE(t.c_str(), static_cast<int>(t.size()), whole);
    if (whole) return left;
    double x = left;
    if (step == 1.0f) {
        int w = 0;
        NEAREST_WHOLE_NUMBER(left, w);
        return static_cast<float>(w);
    }
    if (std::fabs(step) == 0.5f || std::fabs(step) == 0.25f) {
        double g = std::fabs(step);
        double q = x / g;
        double k = on_grid(q) ? std::nearbyint(q) : std::trunc(q);
        double r = x - g * k;   // the remainder, with the sign of x
        if (step >= 0) x = x + g - r;
        else x = x - r;
        return static_cast<float>(std::llround(x * 100.0) / 100.0);
    }
    if (step == 0.1f) {
        double q = x / 0.1;
        q = on_grid(q) ? std::nearbyint(q) : std::floor(q) + 1.0;
        return static_cast<float>(q / 10.0);
    }
    return left;
}

// Start, end and step of the tick run of the current settings (step as X_LABEL uses it).
void run_bounds(float step, float& start, float& end, float& run_step, bool for_decimals) {
    run_step = step;
    end = RIGHT();
    if (default_mode()) {
        start = for_decimals ? LEFT() : first_tick(LEFT(), step);
    } else {
        start = PLOT_SETTINGS.TICK_START;
        if (RIGHT() < LEFT()) {
            end = LEFT();
            run_step = std::fabs(step);
        }
    }
}

}  // namespace

int NINT(float x) { return static_cast<int>(std::lround(x)); }
int TRUNC(float x) { return static_cast<int>(x); }

PlotBox PLOT_BOX() { return PlotBox{PLOT_GEOMETRY.PLOT_WIDTH, PLOT_GEOMETRY.PLOT_HEIGHT}; }

void CONVERT_WORLD_TO_PIXELS(float wx, float wy, int& px, int& py, bool& ok) {
    const PlotBox box = PLOT_BOX();
    float l = LEFT(), r = RIGHT();
    const float top = plot_box::TOP_INTENSITY;
    if (r != l) {
        float sx = box.width() / (r - l);
        px = NINT(sx * wx + box.right() - sx * r);
    } else {
        px = NINT(box.left());   // no axis: everything sits on its left edge
    }
    float sy = box.height() / (top - 0.0f);
    int yp = NINT(sy * wy + box.bottom() - sy * top);
    py = TRUNC(box.mirror() - static_cast<float>(yp));
    ok = true;
}

void CONVERT_PIXELS_TO_WORLD(int px, int py, float& wx, float& wy, bool& ok) {
    ok = false;
    const PlotBox box = PLOT_BOX();
    const float top = plot_box::TOP_INTENSITY;
    if (std::fabs(top - 0.0f) < 0.00001f) return;
    if (box.H <= 0.0f) return;   // no plot height: there is no intensity scale to convert with
    wy = (box.bottom() - static_cast<float>(py)) * top / box.height();
    if (box.W <= 1.0f) return;
    float kx = (RIGHT() - LEFT()) / box.width();
    wx = static_cast<float>(px) * kx + RIGHT() - box.right() * kx;
    ok = true;
}

std::string TWO_DECIMAL_TEXT(double v) {
    std::string t = ftext::F(v, 8, 2);
    if (t.find('.') == std::string::npos) t = left_justified(ftext::F(v, 40, 2));
    return t + "  ";
}

void CONVERT_TO_INTEGER(float x, int& n, int& m) {
    std::string t = left_justified(TWO_DECIMAL_TEXT(x));
    size_t p = t.find('.');
    if (p == std::string::npos || p + 2 >= t.size()) return;
    if (t[p + 1] == '0' && t[p + 2] == '0') {
        n = NINT(x);
        m = 1;
    } else if (t[p + 2] == '0') {
        n = NINT(10.0f * x);
        m = 10;
    } else {
        n = NINT(100.0f * x);
        m = 100;
    }
}

void CHK_FOR_WHOLE(const char* text, int length, bool& whole) {
    whole = false;
    std::string_view t(text, static_cast<size_t>(length));
    size_t p = t.find('.');
    if (p == std::string_view::npos || p + 2 >= t.size()) return;
    whole = t[p + 1] == '0' && t[p + 2] == '0';
}

void NEAREST_WHOLE_NUMBER(float x, int& w) { w = static_cast<int>(std::floor(x)) + 1; }

void X_LABEL_FORMAT(const char* text, int length, char* out, int out_length, int dec) {
    std::string t = left_justified(std::string(text, static_cast<size_t>(length)));
    size_t p = t.find('.');
    std::string cut = t;
    if (p != std::string::npos) {
        size_t keep = dec <= 0 ? p : p + 1 + static_cast<size_t>(dec);
        cut = t.substr(0, keep < t.size() ? keep : t.size());
    }
    set_fixed(out, out_length, cut);
}

void CHK_FOR_DECIMALPLACES(float step, int& dec) {
    float start, end, run_step;
    run_bounds(step, start, end, run_step, true);
    TickRun run(start, end, run_step);
    bool one = false, two = false;
    double v;
    while (run.next(v)) {
        long long h = run.hundredths();
        if (h < 0) h = -h;
        if (h % 10 != 0) two = true;
        else if (h % 100 != 0) one = true;
    }
    dec = two ? 2 : one ? 1 : 0;
}

float DEFAULT_X_INTERVAL(float left, float right) {
    float span = right - left;
    int n = 0, m = 1;
    CONVERT_TO_INTEGER(span, n, m);
    if (n < 0) n = -n;
    // The span compared at two decimals, as a fraction n/m.
    long long nn = n, mm = m;
    float c = nn > 100 * mm ? 20.0f : nn > 10 * mm ? 10.0f : 1.0f;
    float f = nn > 5 * mm ? 1.0f : 2 * nn > 5 * mm ? 0.5f : nn > mm ? 0.25f : 0.1f;
    return c * f;
}

void SET_DEFAULT_X_INTERVAL() { PLOT_SETTINGS.X_INTERVAL = DEFAULT_X_INTERVAL(LEFT(), RIGHT()); }

std::vector<XTick> X_LABEL_TICKS() {
    std::vector<XTick> ticks;
    float step = PLOT_SETTINGS.X_INTERVAL;
    if (LEFT() > RIGHT()) step = -step;
    int dec = 0;
    CHK_FOR_DECIMALPLACES(step, dec);
    float start, end, run_step;
    run_bounds(step, start, end, run_step, false);
    if (default_mode()) PLOT_SETTINGS.TICK_START = start;
    const PlotBox box = PLOT_BOX();
    TickRun run(start, end, run_step);
    double v;
    while (run.next(v)) {
        XTick t;
        t.value = static_cast<float>(v);
        int py = 0;
        bool ok = true;
        CONVERT_WORLD_TO_PIXELS(t.value, 0.0f, t.px, py, ok);
        t.whole = run.hundredths() % 100 == 0;
        t.top = NINT(box.bottom());
        t.bottom = TRUNC(box.x_tick_end());
        if (t.whole) t.bottom = TRUNC(static_cast<float>(t.bottom) + box.y(plot_box::X_LONG_TICK_EXTRA));
        std::string text = TWO_DECIMAL_TEXT(static_cast<double>(run.hundredths()) / 100.0);
        char out[48];
        int out_len = static_cast<int>(text.size()) < 10 ? 10 : static_cast<int>(text.size());
        X_LABEL_FORMAT(text.c_str(), static_cast<int>(text.size()), out, out_len, dec);
        t.label = trimmed(out, out_len);
        t.label_x = t.px - static_cast<int>(t.label.size());
        t.label_y = NINT(box.y(plot_box::X_LABEL_ROW));
        ticks.push_back(t);
    }
    return ticks;
}

}  // namespace nolt
