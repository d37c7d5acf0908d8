#include "structlimits.h"

#include <cmath>

#include "Genxyz.h"
#include "drawsettings.h"
#include "formatted_text.h"
#include "mathconst.h"
#include "matrix.h"
#include "picking.h"
#include "tables.h"
#include "transform.h"
#include "vrekfeedback.h"
#include "vrekplot.h"
#include "viewcommands.h"
#include "viewdialogs.h"
#include "vrekpoly.h"

namespace morvalin {

FArray1<float, 6> DRAW_LIMITS = {{0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f}};

namespace {

bool molecule() { return MOLTEST == MOLECULE_MODE; }

void set_limits(const float lo[3], const float hi[3]) {
    for (int k = 1; k <= 3; ++k) {
        DRAW_LIMITS(k) = lo[k - 1];
        DRAW_LIMITS(k + 3) = hi[k - 1];
    }
}

// New drawn atoms, all of them shown: the hide steps, the limits' own hiding and the remembered
// picks (whose drawn-atom numbers no longer mean the same atoms) start afresh.
void show_all() {
    HIDEGEN = 0;
    IVIS.fill(1);
    CLEAR_PICKS();
    POLY_CACHE_CLEAR();
}

void regenerate() {
    ADDATOMS(DRAW_LIMITS.data());
    show_all();
}

// Spacing of the lattice planes normal to each reciprocal axis, from the cell parameters.
void plane_spacings(float d[3]) {
    const float rad = common::PI_F / 180.0f;
    const float a = CELLPAR(1), b = CELLPAR(2), c = CELLPAR(3);
    const float ca = std::cos(CELLPAR(4) * rad), cb = std::cos(CELLPAR(5) * rad), cg = std::cos(CELLPAR(6) * rad);
    const float V = a * b * c * std::sqrt(std::fmax(0.0f, 1.0f - ca * ca - cb * cb - cg * cg + 2.0f * ca * cb * cg));
    d[0] = V / (b * c * std::sin(CELLPAR(4) * rad));
    d[1] = V / (a * c * std::sin(CELLPAR(5) * rad));
    d[2] = V / (a * b * std::sin(CELLPAR(6) * rad));
}

}  // namespace

void ADDATOMS(float* lim) {
    int cells[6];
    for (int k = 0; k < 3; ++k) {
        // Kept within a range that converts to whole cells safely, whatever was typed.
        // Both ends are clamped both ways: a lower limit typed far above, or an upper limit far
        // below, would overflow the conversion as surely as one far beyond its own side.
        cells[k] = static_cast<int>(std::floor(std::fmin(std::fmax(lim[k], -1.0e6f), 1.0e6f)));
        cells[k + 3] = static_cast<int>(std::fmin(std::fmax(lim[k + 3], -1.0e6f), 1.0e6f));
    }
    int status = 0;
    GENERATE_DRAWN_ATOMS(lim, cells, status);
    if (status == DRAWN_ATOMS_BUILT) {
        UNITCELL(NATOM);
        return;
    }
    const float lo = molecule() ? -100000.0f : 0.0f, hi = molecule() ? 100000.0f : 1.0f;
    for (int k = 0; k < 3; ++k) {
        lim[k] = lo;
        lim[k + 3] = hi;
    }
    MESSAGE(7);
}

void ALTER_LIMITS0() {
    const float lo = molecule() ? -100000.0f : 0.0f, hi = molecule() ? 100000.0f : 1.0f;
    const float l[3] = {lo, lo, lo}, h[3] = {hi, hi, hi};
    set_limits(l, h);
    regenerate();
    VREKPLOT(6);
}

void LIMITS_BY_LATTICE(float v) {
    const float a = std::fabs(v);
    const float l[3] = {0 - a, 0 - a, 0 - a}, h[3] = {1 + a, 1 + a, 1 + a};
    set_limits(l, h);
    regenerate();
    VREKPLOT(6);
}

void LIMITS_BY_CENTER(float v) {
    v = std::fabs(v);
    ALT1_VALUE = v;
    if (!molecule()) {
        float d[3];
        plane_spacings(d);
        float l[3], h[3];
        for (int k = 0; k < 3; ++k) {
            l[k] = CENTRE[k] - v / d[k];
            h[k] = CENTRE[k] + v / d[k];
        }
        set_limits(l, h);
        ADDATOMS(DRAW_LIMITS.data());
        D_TO_C();
    }
    show_all();
    for (int i = 1; i <= NDRAWN - 8; ++i) {
        float diff[3];
        for (int k = 0; k < 3; ++k) diff[k] = VXYZ(i, k + 1) - VCENTRE[k];
        if (CARTL(diff) > v) IVIS(i) = 0;
    }
    VREKPLOT(6);
}

void LIMITS_BY_ORIGIN(float v) {
    const float a = std::fabs(v);
    const float l[3] = {0 - a, 0 - a, 0.0f}, h[3] = {a, a, 1.0f};
    set_limits(l, h);
    CENTRE[0] = CENTRE[1] = 0.0f;
    CENTRE[2] = 0.5f;
    const float down_c[3] = {0.0f, 0.0f, 1.0f};
    ORIENTZONE(down_c);
    ADDATOMS(DRAW_LIMITS.data());
    show_all();
    const float r = std::fabs(v * CELLPAR(1));
    const float caxis[3] = {CARTM(1, 3), CARTM(2, 3), CARTM(3, 3)};
    const float clen = CARTL(caxis);
    for (int i = 1; i <= NDRAWN; ++i) {
        const float f[3] = {DXYZ(i, 1), DXYZ(i, 2), DXYZ(i, 3)};
        float p[3];
        MATVEC(CARTM.data(), f, p);
        // Distance from the line through the origin along c.
        const float along = clen > 0.0f ? (p[0] * caxis[0] + p[1] * caxis[1] + p[2] * caxis[2]) / clen : 0.0f;
        float off[3];
        for (int k = 0; k < 3; ++k) off[k] = p[k] - (clen > 0.0f ? along * caxis[k] / clen : 0.0f);
        if (CARTL(off) > r) IVIS(i) = 0;
    }
    VREKPLOT(3);
}

void LIMITS_RANGE(float p, float q) {
    const float lo = std::fmin(p, q), hi = std::fmax(p, q);
    const float l[3] = {lo, lo, lo}, h[3] = {hi, hi, hi};
    set_limits(l, h);
    regenerate();
    VREKPLOT(6);
}

void LIMITS_WIDEN(const float x[3]) {
    float l[3], h[3];
    for (int k = 0; k < 3; ++k) {
        l[k] = 0 - std::fabs(x[k]);
        h[k] = 1.0f + std::fabs(x[k]);
    }
    set_limits(l, h);
    regenerate();
    VREKPLOT(6);
}

void LIMITS_EACH(const float v[6]) {
    float l[3], h[3];
    for (int k = 0; k < 3; ++k) {
        l[k] = std::fmin(v[2 * k], v[2 * k + 1]);
        h[k] = std::fmax(v[2 * k], v[2 * k + 1]);
    }
    set_limits(l, h);
    regenerate();
    VREKPLOT(6);
}

std::string LIMIT_TEXT(float v) {
    // A limit of zero made from a negated zero is shown as 0.00, not -0.00.
    return LEFT_FIELD(v == 0.0f ? 0.0f : v, 8, 2);
}

bool READ_LIMIT(std::string_view text, float& v) {
    double value = 0;
    if (!ftext::read_first_real(text, value)) return false;
    v = static_cast<float>(value);
    return true;
}

}  // namespace morvalin
