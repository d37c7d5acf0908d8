#include "handle_data.h"

#include <cmath>
#include <cstring>
#include <string>

#include "char.h"
#include "mat33.h"
#include "matrix.h"
#include "nolt_newmod.h"
#include "textlines.h"
#include "boxes.h"
#include "mathconst.h"

namespace nolt {

namespace {

// Default isotropic B by element number 1 to 99 (99 is deuterium), ten elements a row.
constexpr float DEFAULT_B[100] = {
    0,
    1.0f, 1.0f, 1.0f, 0.5f, 0.5f, 0.3f, 0.4f, 1.0f, 1.0f, 1.0f,
    1.5f, 0.8f, 0.6f, 0.5f, 0.5f, 1.0f, 1.0f, 1.0f, 1.5f, 1.3f,
    0.8f, 0.8f, 0.8f, 0.6f, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f,
    0.6f, 0.6f, 0.6f, 0.6f, 1.0f, 1.0f, 1.5f, 1.5f, 1.5f, 1.0f,
    1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f,
    1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f,
    1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f,
    1.5f, 1.5f, 1.5f, 1.0f, 1.5f, 1.5f, 1.5f, 1.0f, 1.0f, 1.0f,
    1.0f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f,
    1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.0f,
};

// Numbers outside the table take 1.0, the value of the light elements.
float default_b(int z) { return z >= 1 && z <= 99 ? DEFAULT_B[z] : 1.0f; }

// Bound coherent neutron scattering lengths in fm, Z 1 to 98 and deuterium (99); 100.0 marks an
// element without a value.
constexpr double NEUTRON[100] = {
    0,
    -3.739, 3.26, -1.9, 7.79, 5.3, 6.646, 9.36, 5.803, 5.654, 4.566,
    3.63, 5.375, 3.449, 4.1491, 5.13, 2.847, 9.577, 1.909, 3.67, 4.7,
    12.29, -3.438, -0.3824, 3.635, -3.73, 9.45, 2.49, 10.3, 7.718, 5.68,
    7.288, 8.185, 6.58, 7.97, 6.795, 7.81, 7.09, 7.02, 7.75, 7.16,
    7.054, 6.715, 6.8, 7.03, 5.88, 5.91, 5.922, 4.87, 4.065, 6.225,
    5.57, 5.8, 5.28, 4.92, 5.42, 5.07, 8.24, 4.84, 4.58, 7.69,
    12.6, 0.8, 7.22, 6.5, 7.38, 16.9, 8.01, 7.79, 7.07, 12.43,
    7.21, 7.77, 6.91, 4.86, 9.2, 10.7, 10.6, 9.6, 7.63, 12.692,
    8.776, 9.405, 8.532, 100.0, 100.0, 100.0, 100.0, 10.0, 100.0, 10.31,
    9.1, 8.417, 10.55, 8.1, 8.3, 7.7, 100.0, 100.0, 6.671,
};

// Atomic weights, Z 1 to 98, then deuterium, water and hydroxyl.
constexpr float WEIGHT[102] = {
    0,
    1.00794f, 4.002602f, 6.941f, 9.012182f, 10.811f, 12.0107f, 14.00674f, 15.9994f, 18.9984f, 20.1797f,
    22.98977f, 24.305f, 26.981539f, 28.0855f, 30.97376f, 32.065f, 35.453f, 39.948f, 39.0983f, 40.078f,
    44.95591f, 47.867f, 50.9415f, 51.9961f, 54.93805f, 55.845f, 58.9332f, 58.6934f, 63.546f, 65.409f,
    69.723f, 72.64f, 74.9216f, 78.96f, 79.904f, 83.798f, 85.4678f, 87.62f, 88.90585f, 91.224f,
    92.90638f, 95.94f, 98.0f, 101.07f, 102.9055f, 106.42f, 107.8682f, 112.411f, 114.818f, 118.71f,
    121.76f, 127.6f, 126.90447f, 131.293f, 132.90546f, 137.327f, 138.9055f, 140.116f, 140.90765f, 144.24f,
    145.0f, 150.36f, 151.964f, 157.25f, 158.92534f, 162.5f, 164.93031f, 167.259f, 168.9342f, 173.04f,
    174.967f, 178.49f, 180.9479f, 183.84f, 186.207f, 190.23f, 192.217f, 195.078f, 196.96655f, 200.59f,
    204.3833f, 207.2f, 208.98038f, 209.0f, 210.0f, 222.0f, 223.0f, 226.0f, 227.0f, 232.0381f,
    231.03587f, 238.02892f, 237.0f, 244.0f, 243.0f, 247.0f, 247.0f, 251.0f, 2.014102f, 18.01528f,
    17.00734f,
};

constexpr double XRAY[98][9] = {
#include "xray_coefficients.inc"
};

}  // namespace

const char* ELEMENT_SYMBOL(int z) {
    if (z >= 1 && z <= 99) return QEM_ELEMENTS[z];
    if (z == 100) return "Wa";
    if (z == 101) return "OH";
    return "  ";
}

float ATOMICWT(int z) { return (z >= 1 && z <= 101) ? WEIGHT[z] : 0.0f; }

void ATOMICNO(const char* symbol, int& z, bool& ok) {
    z = 0;
    ok = true;
    for (int i = 1; i <= NELEMENT_SYMBOLS; ++i) {
        const char* s = ELEMENT_SYMBOL(i);
        if (s[0] == symbol[0] && s[1] == symbol[1]) {
            z = i;
            break;
        }
    }
    if (z == 100) z = 10;   // water scatters as its 10 electrons
    if (z == 0 && symbol[0] == 'O') z = 8;
    if (z == 0 && symbol[0] == 'S') z = 16;
    if (z == 101) z = 9;    // hydroxyl, 9 electrons
    if (z == 0) ok = false;
}

float BISO(int z) { return default_b(z); }

void SCATTN(int z, double& b) { b = (z >= 1 && z <= 99) ? NEUTRON[z] : 100.0; }

// Deuterium (99) has the electrons of hydrogen; numbers without a table row scatter as hydrogen too.
const double* XRAY_COEFFICIENTS(int z) { return XRAY[(z >= 1 && z <= 98 ? z : 1) - 1]; }

void SCATTX(int z, double s, double& f) {
    const double* c = XRAY_COEFFICIENTS(z);
    double s2 = s * s;
    f = c[8] + c[0] * std::exp(-c[1] * s2) + c[2] * std::exp(-c[3] * s2) + c[4] * std::exp(-c[5] * s2) +
        c[6] * std::exp(-c[7] * s2);
}

void GET_SCATTERING_FACTORS() {
    PhaseStructure& p = PHASE_STRUCTURE;
    bool neutrons = RADIATION_IN_USE.RADIATION_TYPE == Radiation::Neutron;
    for (int i = 1; i <= p.NATOM; ++i) {
        int z = 0;
        bool ok = false;
        ATOMICNO(p.ATOM_SYMBOL(i).data(), z, ok);
        if (neutrons) {
            double b = 0;
            SCATTN(z, b);
            if (b > 99.0)
                common::TEXT_MESSAGE("No neutron scattering length is known for " + p.ATOM_SYMBOL(i).str() +
                                           "; the value 100 fm is used.",
                                       MESSAGE_TITLE);
        }
        // The element number stays the element's identity (deuterium 99 apart from hydrogen 1)
        // whatever the radiation: the scattering is derived from it at each computation, so that a
        // change of radiation scatters every atom as it should (deuterium scatters X-rays as
        // hydrogen, see XRAY_COEFFICIENTS).
        p.ATOM_Z(i) = z;
    }
}

namespace {
// A displacement parameter or occupancy this close to 0 was not given: the element's default B and
// a full site are used instead.
constexpr float UNSET_B = 1e-4f;
constexpr float UNSET_OCCUPANCY = 1e-6f;
// Unit-cell coordinates are kept in [-0.001, 0.999), and two atoms of one element closer than this
// in every fractional coordinate are one atom.
constexpr double WRAP_BOUND = 0.999;
constexpr double DUPLICATE_TOLERANCE = 0.0002;
constexpr double SINGULAR_DETERMINANT = 1e-20;
}  // namespace

bool PROCESS_THE_DATA() {
    PhaseStructure& p = PHASE_STRUCTURE;
    for (int i = 1; i <= p.NATOM; ++i) {
        FText<2>& sym = p.ATOM_SYMBOL(i);
        int z = 0;
        bool ok = false;
        ATOMICNO(sym.data(), z, ok);
        if (!ok && (sym[0] == 'D' || sym[0] == 'H')) {
            sym[1] = ' ';
            ATOMICNO(sym.data(), z, ok);
        }
        if (!ok) {
            MESSAGE(6);
            return false;
        }
        if (std::fabs(p.ATOM_BXYZ(i, 1)) < UNSET_B) p.ATOM_BXYZ(i, 1) = BISO(z);
        if (std::fabs(p.ATOM_OCC(i)) < UNSET_OCCUPANCY) p.ATOM_OCC(i) = 1.0f;
    }
    GET_SCATTERING_FACTORS();
    GET_UNIT_CELL_ATOMS();
    float det = 0;
    // A singular metric leaves GSTAR as it was: nothing can be computed from this cell.
    return METR(p.CELL.CELLPAR, p.GSTAR, det);
}

namespace {
// Brings a fractional coordinate into [-0.001, 0.999): values from 0.999 up to 1 end slightly below
// 0.  Written with floor so that a coordinate of any size wraps at once.
double wrap(double x) {
    if (!std::isfinite(x)) return 0.0;
    if (x < 0 || x >= WRAP_BOUND) x -= std::floor(x);
    if (x >= WRAP_BOUND) x -= 1.0;
    return x;
}
}  // namespace

void GET_UNIT_CELL_ATOMS() {
    PhaseStructure& p = PHASE_STRUCTURE;
    const common::CellBlock& c = p.CELL;
    p.NUC = 0;
    for (int i = 1; i <= p.NATOM; ++i) {
        const double v[4] = {p.ATOM_BXYZ(i, 2), p.ATOM_BXYZ(i, 3), p.ATOM_BXYZ(i, 4), p.ATOM_BXYZ(i, 5)};
        for (int s = 1; s <= c.NSYM && s <= common::MAXSYM; ++s) {
            for (int l = 1; l <= c.NLAT && l <= common::MAXLAT; ++l) {
                if (p.NUC == MAXUCATOMS) {
                    MESSAGE(7);
                    return;
                }
                int n = p.NUC + 1;
                double x[3];
                for (int k = 1; k <= 3; ++k) {
                    double t = c.LATVEC(l, k);
                    for (int m = 1; m <= 4; ++m) t += static_cast<double>(c.SYMOP(k, m, s)) * v[m - 1];
                    x[k - 1] = wrap(t);
                }
                bool duplicate = false;
                for (int j = 1; j < n && !duplicate; ++j) {
                    if (p.UC_Z(j) != p.ATOM_Z(i)) continue;
                    duplicate = std::fabs(x[0] - p.UC_OXYZ(j, 2)) <= DUPLICATE_TOLERANCE &&
                                std::fabs(x[1] - p.UC_OXYZ(j, 3)) <= DUPLICATE_TOLERANCE &&
                                std::fabs(x[2] - p.UC_OXYZ(j, 4)) <= DUPLICATE_TOLERANCE;
                }
                if (duplicate) continue;
                p.UC_Z(n) = p.ATOM_Z(i);
                p.UC_B(n) = p.ATOM_BXYZ(i, 1);
                p.UC_OXYZ(n, 1) = p.ATOM_OCC(i);
                p.UC_OXYZ(n, 2) = x[0];
                p.UC_OXYZ(n, 3) = x[1];
                p.UC_OXYZ(n, 4) = x[2];
                p.NUC = n;
            }
        }
    }
}

bool METR(const FArray1<float, 6>& cellpar, FArray2<double, 3, 3>& gstar, float& det) {
    const double rad = common::PI / 180.0;
    const double a = cellpar(1), b = cellpar(2), c = cellpar(3);
    FArray2<double, 3, 3> g;
    g(1, 1) = a * a;
    g(2, 2) = b * b;
    g(3, 3) = c * c;
    g(1, 2) = g(2, 1) = a * b * std::cos(cellpar(6) * rad);
    g(1, 3) = g(3, 1) = a * c * std::cos(cellpar(5) * rad);
    g(2, 3) = g(3, 2) = b * c * std::cos(cellpar(4) * rad);
    // A flat cell (an angle of 0, or angles that close up) is no cell even when its edges make the
    // determinant large: its volume is compared with the product of the edges.
    const double rel = common::RELATIVE_CELL_VOLUME2(std::cos(cellpar(4) * rad), std::cos(cellpar(5) * rad),
                                                       std::cos(cellpar(6) * rad));
    if (!(rel >= common::MIN_RELATIVE_VOLUME2)) {
        PHASE_STRUCTURE.DETG = rel * g(1, 1) * g(2, 2) * g(3, 3);
        det = static_cast<float>(PHASE_STRUCTURE.DETG);
        MESSAGE(27);
        return false;
    }
    double d = 0;
    bool ok = INV3(g, gstar, d);
    PHASE_STRUCTURE.DETG = d;
    det = static_cast<float>(d);
    return ok;
}

bool INV3(const FArray2<double, 3, 3>& a, FArray2<double, 3, 3>& inverse, double& det) {
    const common::Mat33 m = common::Mat33::from_column_major(a.data());
    det = m.determinant();
    if (!(std::fabs(det) >= SINGULAR_DETERMINANT)) {
        MESSAGE(27);
        return false;
    }
    m.inverse(det).to_column_major(inverse.data());
    return true;
}

void INDEXX(int n, const double* values, int* idx) {
    // values and idx are 1-based: values[1..n], idx[1..n].
    for (int j = 1; j <= n; ++j) idx[j] = j;
    if (n < 2) return;
    int l = n / 2 + 1;
    int ir = n;
    for (;;) {
        int indxt;
        float q;  // the value being sifted is held at single precision
        if (l > 1) {
            --l;
            indxt = idx[l];
            q = static_cast<float>(values[indxt]);
        } else {
            indxt = idx[ir];
            q = static_cast<float>(values[indxt]);
            idx[ir] = idx[1];
            --ir;
            if (ir == 1) {
                idx[1] = indxt;
                return;
            }
        }
        int i = l;
        int j = l + l;
        while (j <= ir) {
            if (j < ir && values[idx[j]] < values[idx[j + 1]]) ++j;
            if (static_cast<double>(q) < values[idx[j]]) {
                idx[i] = idx[j];
                i = j;
                j += j;
            } else {
                j = ir + 1;
            }
        }
        idx[i] = indxt;
    }
}

}  // namespace nolt
