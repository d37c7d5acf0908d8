#include "computepattern.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "char.h"
#include "fixedtext.h"
#include "formatted_text.h"
#include "handle_data.h"
#include "mathconst.h"
#include "nolt_newmod.h"

namespace nolt {


const AnodeRow ANODE_TABLE[NANODES + 1] = {
    {"   ", "          ", "          "},
    {"Cu ", "1.540562  ", "1.54439   "}, {"Mo ", ".7093     ", ".71359    "}, {"Ag ", ".5594075  ", ".563798   "},
    {"Li ", "228.0     ", "228.0     "}, {"Be ", "114.0     ", "114.0     "}, {"B  ", "67.6      ", "67.6      "},
    {"C  ", "44.7      ", "44.7      "}, {"N  ", "31.6      ", "31.6      "}, {"O  ", "23.62     ", "23.62     "},
    {"F  ", "18.32     ", "18.32     "}, {"Ne ", "14.61     ", "14.61     "}, {"Na ", "11.9101   ", "11.9101   "},
    {"Mg ", "9.89      ", "9.89      "}, {"Al ", "8.33934   ", "8.34173   "}, {"Si ", "7.12542   ", "7.12791   "},
    {"P  ", "6.157     ", "6.16      "}, {"S  ", "5.37216   ", "5.37496   "}, {"Cl ", "4.7278    ", "4.7307    "},
    {"Ar ", "4.1918    ", "4.19474   "}, {"K  ", "3.7414    ", "3.7445    "}, {"Ca ", "3.35839   ", "3.36166   "},
    {"Sc ", "3.0309    ", "3.0342    "}, {"Ti ", "2.74851   ", "2.75216   "}, {"V  ", "2.50356   ", "2.50738   "},
    {"Cr ", "2.2897    ", "2.293606  "}, {"Mn ", "2.10182   ", "2.10578   "}, {"Fe ", "1.936042  ", "1.93998   "},
    {"Co ", "1.788965  ", "1.79285   "}, {"Ni ", "1.65791   ", "1.661747  "}, {"Cu ", "1.540562  ", "1.54439   "},
    {"Zn ", "1.435155  ", "1.439     "}, {"Ga ", "1.340083  ", "1.34399   "}, {"Ge ", "1.254054  ", "1.258011  "},
    {"As ", "1.17588   ", "1.17987   "}, {"Se ", "1.10477   ", "1.10882   "}, {"Br ", "1.03974   ", "1.04382   "},
    {"Kr ", "0.9801    ", "0.9841    "}, {"Rb ", "0.925553  ", "0.92969   "}, {"Sr ", "0.87526   ", "0.87943   "},
    {"Y  ", "0.82884   ", "0.83305   "}, {"Zr ", "0.78593   ", "0.79015   "}, {"Nb ", "0.7462    ", "0.75044   "},
    {"Mo ", "0.7093    ", "0.71359   "}, {"Tc ", "0.67502   ", "0.67932   "}, {"Ru ", "0.643083  ", "0.647408  "},
    {"Rh ", "0.613279  ", "0.61763   "}, {"Pd ", "0.585448  ", "0.589821  "}, {"Ag ", "0.5594075 ", "0.563798  "},
    {"Cd ", "0.53501   ", "0.539422  "}, {"In ", "0.512113  ", "0.516544  "}, {"Sn ", "0.490599  ", "0.495053  "},
    {"Sb ", "0.470354  ", "0.474827  "}, {"Te ", "0.451295  ", "0.455784  "}, {"I  ", "0.433318  ", "0.437829  "},
    {"Xe ", "0.41634   ", "0.42087   "}, {"Cs ", "0.40029   ", "0.404835  "}, {"Ba ", "0.385111  ", "0.389668  "},
    {"La ", "0.370737  ", "0.375313  "}, {"Ce ", "0.357092  ", "0.361683  "}, {"Pr ", "0.34414   ", "0.348749  "},
    {"Nd ", "0.331846  ", "0.336472  "}, {"Pm ", "0.32016   ", "0.324803  "}, {"Sm ", "0.30904   ", "0.313698  "},
    {"Eu ", "0.298446  ", "0.303118  "}, {"Gd ", "0.288353  ", "0.293038  "}, {"Tb ", "0.278724  ", "0.283423  "},
    {"Dy ", "0.269533  ", "0.274247  "}, {"Ho ", "0.260756  ", "0.265486  "}, {"Er ", "0.252365  ", "0.25711   "},
    {"Tm ", "0.244338  ", "0.249095  "}, {"Yb ", "0.236655  ", "0.241424  "}, {"Lu ", "0.229298  ", "0.234081  "},
    {"Hf ", "0.222227  ", "0.227024  "}, {"Ta ", "0.215497  ", "0.220305  "}, {"W  ", "0.20901   ", "0.213828  "},
    {"Re ", "0.202781  ", "0.207611  "}, {"Os ", "0.196794  ", "0.201639  "}, {"Ir ", "0.191047  ", "0.195904  "},
    {"Pt ", "0.185511  ", "0.190381  "}, {"Au ", "0.180195  ", "0.185075  "}, {"Hg ", "0.175068  ", "0.179958  "},
    {"Tl ", "0.170136  ", "0.175036  "}, {"Pb ", "0.165376  ", "0.170294  "}, {"Bi ", "0.160789  ", "0.165717  "},
    {"Po ", "0.15636   ", "0.1613    "}, {"At ", "0.1521    ", "0.15705   "}, {"Rn ", "0.14798   ", "0.15294   "},
    {"Fr ", "0.14399   ", "0.14896   "}, {"Ra ", "0.14014   ", "0.14512   "}, {"Ac ", "0.136417  ", "0.14141   "},
    {"Th ", "0.132813  ", "0.137829  "}, {"Pa ", "0.129352  ", "0.134343  "}, {"U  ", "0.125947  ", "0.130968  "},
};

const AnodeRow* FIND_ANODE(char first, char second) {
    const char a = (first >= 'a' && first <= 'z') ? static_cast<char>(first - 'a' + 'A') : first;
    const char b = (second >= 'A' && second <= 'Z') ? static_cast<char>(second - 'A' + 'a') : second;
    for (int i = 1; i <= NANODES; ++i)
        if (ANODE_TABLE[i].symbol[0] == a && ANODE_TABLE[i].symbol[1] == b) return &ANODE_TABLE[i];
    return nullptr;
}

void SORT_ELEMENTS(AnodeRow sorted[NANODES + 1]) {
    for (int i = 0; i <= NANODES; ++i) sorted[i] = ANODE_TABLE[i];
    // Rows 4 to 93 by first and then second character of the symbol (a blank before any letter);
    // the stable sort keeps equal symbols in table order.
    std::stable_sort(sorted + 4, sorted + NANODES + 1, [](const AnodeRow& a, const AnodeRow& b) {
        if (a.symbol[0] != b.symbol[0]) return static_cast<unsigned char>(a.symbol[0]) < static_cast<unsigned char>(b.symbol[0]);
        return static_cast<unsigned char>(a.symbol[1]) < static_cast<unsigned char>(b.symbol[1]);
    });
}

namespace {

// Reads one number of the radiation settings; input error 6 and the value unchanged when it fails.
void read_setting(std::string_view text, float& target) {
    double v = 0;
    if (ftext::read_real(rtrim(text), v) && std::isfinite(v) && std::fabs(v) < 3.0e38) {
        target = static_cast<float>(v);
        return;
    }
    MESG_DISPLAY(FRAME_OWNER, 6);
}

}  // namespace

void GET_RADIATION_PARAMETERS() {
    RadiationInUse& r = RADIATION_IN_USE;
    const RadiationSettings& s = RADIATION_SETTINGS;
    r.N_WAVELENGTHS = 1;
    r.RADIATION_TYPE = s.RADIATION_CHOICE;
    switch (s.RADIATION_CHOICE) {
    case Radiation::XRay: {
        read_setting(s.XRAY_LEFT_TEXT.view(), r.LEFT_LIMIT);
        read_setting(s.XRAY_RIGHT_TEXT.view(), r.RIGHT_LIMIT);
        char first = s.XRAY_TARGET_TEXT[0];
        if (first == '.' || (first >= '0' && first <= '9')) {
            read_setting(s.XRAY_TARGET_TEXT.view(), r.WAVELENGTH1);
            r.WAVELENGTH2 = 0;   // one typed wavelength: no second line
        } else {
            const AnodeRow* row = FIND_ANODE(s.XRAY_TARGET_TEXT[0], s.XRAY_TARGET_TEXT[1]);
            if (!row) {
                MESG_DISPLAY(FRAME_OWNER, 6);
                return;
            }
            float ka1 = 0, ka2 = 0;
            read_setting(row->ka1, ka1);
            read_setting(row->ka2, ka2);
            if (s.KALPHA_MODE.view() == "Ka1 ") {
                r.WAVELENGTH1 = ka1;
                r.WAVELENGTH2 = ka2;
                r.N_WAVELENGTHS = 2;
            } else {
                r.WAVELENGTH1 = (2.0f * ka1 + ka2) / 3.0f;
                r.WAVELENGTH2 = 0;
            }
        }
        break;
    }
    case Radiation::Neutron:
        read_setting(s.NEUTRON_LEFT_TEXT.view(), r.LEFT_LIMIT);
        read_setting(s.NEUTRON_RIGHT_TEXT.view(), r.RIGHT_LIMIT);
        read_setting(s.NEUTRON_WAVELENGTH_TEXT.view(), r.WAVELENGTH1);
        r.WAVELENGTH2 = 0;
        break;
    case Radiation::EnergyDispersive:
        read_setting(s.ENERGY_LEFT_TEXT.view(), r.LEFT_LIMIT);
        read_setting(s.ENERGY_RIGHT_TEXT.view(), r.RIGHT_LIMIT);
        read_setting(s.ENERGY_ANGLE_TEXT.view(), r.WAVELENGTH1);
        r.WAVELENGTH2 = 0;
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Reflection generation.

namespace {

constexpr double PI = common::PI;
constexpr double RAD = PI / 180.0;
constexpr double HC2 = 6.1993;        // keV * angstrom, E = 6.1993 / (d sin(angle))
constexpr double DTOL = 0.0005;       // coincidence tolerance on d
constexpr int MAX_INDEX = 2000;       // index limits beyond this mean a window that cannot be real
constexpr double MAX_TWO_THETA = 180.0;           // the padded window ends here
constexpr double ED_ABSORPTION_PER_KEV = 0.07;    // energy-dispersive intensities carry exp(-0.07 E)
constexpr double FULL_SCALE = 100.0;              // intensity of the strongest group of reflections
constexpr double MIN_NORMALISATION_BASE = 0.0001; // below this the raw intensities are kept (scaled by 1)
// Only one member of each Friedel pair is generated, so the counted multiplicities are half the
// full ones; the absolute scale per squared volume restores the factor.
constexpr double FRIEDEL_FACTOR = 2.0;
// A user peak width at or below this means the automatic width, which grows with the span of the
// axis: 0.00125 per unit of span plus 0.0125.
constexpr float AUTOMATIC_WIDTH_LIMIT = 1e-6f;
constexpr float AUTO_WIDTH_PER_UNIT = 0.00125f;
constexpr float AUTO_WIDTH_BASE = 0.0125f;
// A reflection's width grows linearly with its position: twice the base width at 140.
constexpr float WIDTH_DOUBLING_POSITION = 140.0f;

struct Window {
    double lo = 0, hi = 0;
    bool energy = false;
    double lambda = 0;      // wavelength, or the fixed angle for energy-dispersive radiation
    int hmax = 0, kmax = 0, lmax = 0;
    double q = 0;           // 1 / d at the upper end of the window
    bool usable = false;
};

// The padded window and the index limits.  The limits come from the direct metric, so that no
// reflection inside the window is lost in a non-orthogonal cell.
Window make_window() {
    const RadiationInUse& r = RADIATION_IN_USE;
    const PhaseStructure& p = PHASE_STRUCTURE;
    Window w;
    w.energy = r.RADIATION_TYPE == Radiation::EnergyDispersive;
    w.lambda = r.WAVELENGTH1;
    double pw = r.PEAK_WIDTH;
    w.lo = std::min(r.LEFT_LIMIT, r.RIGHT_LIMIT) - pw;
    if (w.lo < 0) w.lo = 0;
    w.hi = std::max(r.LEFT_LIMIT, r.RIGHT_LIMIT) + pw;
    if (w.hi > MAX_TWO_THETA) w.hi = MAX_TWO_THETA;
    double q;  // 1 / d_min
    if (w.energy) q = std::sin(w.lambda * RAD) * w.hi / HC2;
    else q = 2.0 * std::sin(w.hi * RAD / 2.0) / w.lambda;
    if (!std::isfinite(q) || q < 0 || !(p.DETG > 0)) return w;
    w.q = q;
    double lim[3];
    for (int c = 0; c < 3; ++c) {
        lim[c] = std::floor(q * std::fabs(static_cast<double>(p.CELL.CELLPAR(c + 1))));
        if (!std::isfinite(lim[c]) || lim[c] > MAX_INDEX) return w;
    }
    w.hmax = static_cast<int>(lim[0]);
    w.kmax = static_cast<int>(lim[1]);
    w.lmax = static_cast<int>(lim[2]);
    w.usable = true;
    return w;
}

// The rotation parts of the operators, as CHKHKL applies them (transposed, to indices).
struct Rotations {
    int n = 0;
    float r[common::MAXSYM][3][3];
    Rotations() {
        const common::CellBlock& c = PHASE_STRUCTURE.CELL;
        n = std::max(0, std::min<int>(c.NSYM, common::MAXSYM));
        for (int s = 0; s < n; ++s)
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) r[s][i][j] = c.SYMOP(i + 1, j + 1, s + 1);
    }
    bool equivalent(int hj, int kj, int lj, int h, int k, int l) const {
        for (int s = 0; s < n; ++s) {
            const auto& R = r[s];
            int h2 = static_cast<int>(h * R[0][0] + k * R[1][0] + l * R[2][0]);
            int k2 = static_cast<int>(h * R[0][1] + k * R[1][1] + l * R[2][1]);
            int l2 = static_cast<int>(h * R[0][2] + k * R[1][2] + l * R[2][2]);
            if ((h2 == hj && k2 == kj && l2 == lj) || (h2 == -hj && k2 == -kj && l2 == -lj)) return true;
        }
        return false;
    }
};

// One distinct reflection in generation order.
struct Refl {
    int h, k, l;
    double d;
    double pos;
    double raw = 0;
    int mult = 1;
};

// The merge index: reflections bucketed by d in cells of the tolerance, each bucket in generation
// order, so that a new triple is compared only with reflections of nearly the same d and the first
// match in generation order still wins.
class MergeIndex {
public:
    // Index (0-based, generation order) of the first equivalent reflection within the tolerance, or -1.
    int find(const std::vector<Refl>& list, const Rotations& rot, double d, int h, int k, int l) const {
        long long b = bucket(d);
        int best = -1;
        for (long long bb = b - 1; bb <= b + 1; ++bb) {
            auto it = map_.find(bb);
            if (it == map_.end()) continue;
            for (int j : it->second) {
                if (best >= 0 && j >= best) break;   // buckets are in generation order
                const Refl& r = list[static_cast<size_t>(j)];
                if (std::fabs(d - r.d) < DTOL && rot.equivalent(r.h, r.k, r.l, h, k, l)) {
                    best = j;
                    break;
                }
            }
        }
        return best;
    }
    void add(double d, int j) { map_[bucket(d)].push_back(j); }

private:
    static long long bucket(double d) { return static_cast<long long>(std::floor(d / DTOL)); }
    std::unordered_map<long long, std::vector<int>> map_;
};

// The merge index used when the operators' index transformations (with their negatives) form a
// group of integer matrices, which is what the symmetry library delivers: then "equivalent to the
// stored indices of entry j" means "in the same orbit", and each orbit keeps its reflections in
// generation order.  A new triple is compared only with reflections of its own orbit; the first of
// them within the d tolerance wins, exactly as a scan of the whole list in generation order would
// decide.  Operators that do not form such a group fall back to the d buckets above.
class OrbitIndex {
public:
    explicit OrbitIndex(const Rotations& rot) {
        for (int s = 0; s < rot.n; ++s) {
            Mat m;
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) {
                    float v = rot.r[s][j][i];   // index transformation: the transposed rotation
                    if (v != std::trunc(v) || std::fabs(v) > 8) return;
                    m[static_cast<size_t>(3 * i + j)] = static_cast<int>(v);
                }
            add_unique(m);
            Mat neg;
            for (int k = 0; k < 9; ++k) neg[static_cast<size_t>(k)] = -m[static_cast<size_t>(k)];
            add_unique(neg);
        }
        if (mats_.empty()) return;
        for (const Mat& a : mats_)
            for (const Mat& b : mats_)
                if (!contains(mul(a, b))) return;
        usable_ = true;
    }
    bool usable() const { return usable_; }
    int find(const std::vector<Refl>& list, double d, int h, int k, int l, long long& key) const {
        key = canonical(h, k, l);
        auto it = map_.find(key);
        if (it == map_.end()) return -1;
        for (int j : it->second)
            if (std::fabs(d - list[static_cast<size_t>(j)].d) < DTOL) return j;
        return -1;
    }
    void add(long long key, int j) { map_[key].push_back(j); }

private:
    using Mat = std::array<int, 9>;
    static Mat mul(const Mat& a, const Mat& b) {
        Mat c{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                for (int k = 0; k < 3; ++k) c[static_cast<size_t>(3 * i + j)] += a[static_cast<size_t>(3 * i + k)] * b[static_cast<size_t>(3 * k + j)];
        return c;
    }
    bool contains(const Mat& m) const { return std::find(mats_.begin(), mats_.end(), m) != mats_.end(); }
    void add_unique(const Mat& m) {
        if (!contains(m)) mats_.push_back(m);
    }
    static long long pack(long long h, long long k, long long l) { return ((h + (1 << 20)) << 42) | ((k + (1 << 20)) << 21) | (l + (1 << 20)); }
    long long canonical(int h, int k, int l) const {
        long long best = -1;
        for (const Mat& m : mats_) {
            long long a = m[0] * h + m[1] * k + m[2] * l, b = m[3] * h + m[4] * k + m[5] * l, c = m[6] * h + m[7] * k + m[8] * l;
            best = std::max(best, pack(a, b, c));
        }
        return best;
    }
    std::vector<Mat> mats_;
    bool usable_ = false;
    std::unordered_map<long long, std::vector<int>> map_;
};

// The merge: the orbit index when it applies and is asked for, else the d buckets.
class Merge {
public:
    Merge(const Rotations& rot, MergeSearch search) : rot_(rot), orbits_(rot) {
        by_orbit_ = search == MergeSearch::ORBITS && orbits_.usable();
    }
    int find(const std::vector<Refl>& list, double d, int h, int k, int l) {
        if (by_orbit_) return orbits_.find(list, d, h, k, l, key_);
        return buckets_.find(list, rot_, d, h, k, l);
    }
    // Records the triple last passed to find as entry j.
    void add(double d, int j) {
        if (by_orbit_) orbits_.add(key_, j);
        else buckets_.add(d, j);
    }

private:
    const Rotations& rot_;
    OrbitIndex orbits_;
    bool by_orbit_ = false;
    MergeIndex buckets_;
    long long key_ = 0;
};

// Structure factors with per-atom data prepared once per pattern: each atom's phase factor is the
// product of exp(2 pi i h x), exp(2 pi i k y) and exp(2 pi i l z), tabulated per index, and the
// product of the first two is formed once per (h, k) column.  Atoms of the same element and B
// share their scattering factor and temperature factor.
class StructureFactor {
public:
    StructureFactor(const Window& w, bool neutrons) : neutrons_(neutrons) {
        const PhaseStructure& p = PHASE_STRUCTURE;
        n_ = p.NUC;
        hmax_ = w.hmax;
        kmax_ = w.kmax;
        group_.resize(static_cast<size_t>(n_));
        occ_.resize(static_cast<size_t>(n_));
        for (int a = 0; a < n_; ++a) {
            int z = p.UC_Z(a + 1);
            double b = p.UC_B(a + 1);
            size_t g = 0;
            while (g < gz_.size() && !(gz_[g] == z && gb_[g] == b)) ++g;
            if (g == gz_.size()) {
                gz_.push_back(z);
                gb_.push_back(b);
                double fn = 0;
                if (neutrons_) SCATTN(z, fn);
                gfn_.push_back(fn);
            }
            group_[static_cast<size_t>(a)] = static_cast<int>(g);
            occ_[static_cast<size_t>(a)] = p.UC_OXYZ(a + 1, 1);
        }
        gw_.resize(gz_.size());
        // The tables of h and k are kept while they stay small (a 32-bit program); for very large
        // cells the factor of each (h, k) column is computed directly instead.
        const double entries = (2.0 * w.hmax + 1 + 2.0 * w.kmax + 1) * n_;
        tables_ = entries * 16.0 <= 48.0e6;
        if (tables_) {
            tabulate(ex_re_, ex_im_, w.hmax, -w.hmax, 2);
            tabulate(ey_re_, ey_im_, w.kmax, -w.kmax, 3);
        }
        tabulate(ez_re_, ez_im_, w.lmax, 0, 4);
        cxy_re_.resize(static_cast<size_t>(n_));
        cxy_im_.resize(static_cast<size_t>(n_));
    }

    // |F|^2 of (h, k, l) with s = 1 / (2d).
    double f2(int h, int k, int l, double s) {
        if (n_ == 0) return 0;
        if (h != ch_ || k != ck_) column(h, k);
        const double s2 = s * s;
        for (size_t g = 0; g < gz_.size(); ++g) {
            double f = gfn_[g];
            if (!neutrons_) SCATTX(gz_[g], s, f);
            gw_[g] = f * std::exp(-gb_[g] * s2);
        }
        const double* zr = &ez_re_[static_cast<size_t>(l) * static_cast<size_t>(n_)];
        const double* zi = &ez_im_[static_cast<size_t>(l) * static_cast<size_t>(n_)];
        double fc = 0, fs = 0;
        for (int a = 0; a < n_; ++a) {
            double w = occ_[static_cast<size_t>(a)] * gw_[static_cast<size_t>(group_[static_cast<size_t>(a)])];
            double cr = cxy_re_[static_cast<size_t>(a)], ci = cxy_im_[static_cast<size_t>(a)];
            fc += w * (cr * zr[a] - ci * zi[a]);
            fs += w * (cr * zi[a] + ci * zr[a]);
        }
        return fc * fc + fs * fs;
    }

private:
    // Table of exp(2 pi i m x_a) for m = lo .. lo + count - 1 (count = 2 * max + 1, or max + 1 from 0).
    void tabulate(std::vector<double>& re, std::vector<double>& im, int max, int lo, int coord) {
        const PhaseStructure& p = PHASE_STRUCTURE;
        int count = lo < 0 ? 2 * max + 1 : max + 1;
        re.resize(static_cast<size_t>(count) * static_cast<size_t>(n_));
        im.resize(re.size());
        for (int i = 0; i < count; ++i) {
            int m = lo + i;
            for (int a = 0; a < n_; ++a) {
                double phi = 2.0 * PI * (m * p.UC_OXYZ(a + 1, coord));
                size_t at = static_cast<size_t>(i) * static_cast<size_t>(n_) + static_cast<size_t>(a);
                re[at] = std::cos(phi);
                im[at] = std::sin(phi);
            }
        }
    }
    void column(int h, int k) {
        ch_ = h;
        ck_ = k;
        if (!tables_) {
            const PhaseStructure& p = PHASE_STRUCTURE;
            for (int a = 0; a < n_; ++a) {
                double phi = 2.0 * PI * (h * p.UC_OXYZ(a + 1, 2) + k * p.UC_OXYZ(a + 1, 3));
                cxy_re_[static_cast<size_t>(a)] = std::cos(phi);
                cxy_im_[static_cast<size_t>(a)] = std::sin(phi);
            }
            return;
        }
        const double* xr = &ex_re_[static_cast<size_t>(h + hmax_) * static_cast<size_t>(n_)];
        const double* xi = &ex_im_[static_cast<size_t>(h + hmax_) * static_cast<size_t>(n_)];
        const double* yr = &ey_re_[static_cast<size_t>(k + kmax_) * static_cast<size_t>(n_)];
        const double* yi = &ey_im_[static_cast<size_t>(k + kmax_) * static_cast<size_t>(n_)];
        for (int a = 0; a < n_; ++a) {
            cxy_re_[static_cast<size_t>(a)] = xr[a] * yr[a] - xi[a] * yi[a];
            cxy_im_[static_cast<size_t>(a)] = xr[a] * yi[a] + xi[a] * yr[a];
        }
    }

    bool neutrons_;
    bool tables_ = true;
    int n_ = 0, hmax_ = 0, kmax_ = 0;
    int ch_ = 1 << 30, ck_ = 1 << 30;
    std::vector<int> group_;
    std::vector<double> occ_;
    std::vector<int> gz_;
    std::vector<double> gb_, gfn_, gw_;
    std::vector<double> ex_re_, ex_im_, ey_re_, ey_im_, ez_re_, ez_im_, cxy_re_, cxy_im_;
};

// Position of a reflection of spacing d; false when it does not exist (|sin theta| > 1).
bool position(const Window& w, double d, double& pos) {
    if (w.energy) {
        pos = HC2 / (std::sin(w.lambda * RAD) * d);
        return std::isfinite(pos);
    }
    double st = w.lambda / (2.0 * d);
    if (std::fabs(st) > 1.0) return false;
    pos = 2.0 * std::asin(st) / RAD;
    return true;
}

// The generation walk shared by the counting pass and the real run.  visit(h, k, l, d, pos) is
// called for each triple inside the window, in generation order.
template <class Visit>
void generate(const Window& w, Visit&& visit) {
    const PhaseStructure& p = PHASE_STRUCTURE;
    const auto& G = p.GSTAR;
    for (int h = -w.hmax; h <= w.hmax; ++h) {
        for (int k = -w.kmax; k <= w.kmax; ++k) {
            // In an oblique cell 1/d^2 is not monotonic in l along a column: the l whose position can
            // lie in the window are those between the roots of the quadratic
            // G33 l^2 + 2 (G13 h + G23 k) l + (the h, k part) = q^2.  The walk covers that range
            // (one more at each end against rounding) and tests every triple; a triple outside the
            // window is skipped, never taken as the end of the column.
            int lfirst = 0, llast = w.lmax;
            const double a = G(3, 3);
            if (a > 0 && std::isfinite(a)) {
                const double b = G(1, 3) * h + G(2, 3) * k;
                const double c = G(1, 1) * h * h + 2.0 * G(1, 2) * h * k + G(2, 2) * k * k - w.q * w.q;
                const double root = std::sqrt(std::max(0.0, b * b - a * c));
                const double l1 = std::floor((-b - root) / a) - 1, l2 = std::ceil((-b + root) / a) + 1;
                if (std::isfinite(l1) && l1 > lfirst) lfirst = l1 > w.lmax ? w.lmax + 1 : static_cast<int>(l1);
                if (std::isfinite(l2) && l2 < llast) llast = static_cast<int>(std::max(-1.0, l2));
            }
            for (int l = lfirst; l <= llast; ++l) {
                if (l == 0 && k < 0) continue;
                if (l == 0 && k == 0 && h <= 0) continue;
                const int hh[3] = {h, k, l};
                double q2 = 0;
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j) q2 += G(j + 1, i + 1) * hh[i] * hh[j];
                if (!(q2 > 0) || !std::isfinite(q2)) continue;   // a metric that is no metric (impossible angles)
                double d = 1.0 / std::sqrt(q2);
                double pos = 0;
                if (!position(w, d, pos) || pos > w.hi) continue;
                if (pos < w.lo) continue;
                visit(h, k, l, d, pos);
            }
        }
    }
}

// The Lorentz-polarisation step: the raw intensity of a reflection from its |F|^2.  X-rays carry
// the polarisation term (1 + cos^2 2theta) and the Lorentz factor 1 / (sin^2 theta cos theta),
// neutrons the Lorentz factor alone, energy-dispersive X-rays only the absorption exp(-0.07 E).
double LORENTZ_POLARISATION(const Window& w, bool xray_lp, double f2, double d, double pos) {
    if (w.energy) return f2 * std::exp(-ED_ABSORPTION_PER_KEV * pos);
    double st = w.lambda / (2.0 * d);
    double theta = std::asin(st);
    double lorentz = st * st * std::cos(theta);
    if (xray_lp) {
        double c2 = std::cos(2.0 * theta);
        return f2 * (1.0 + c2 * c2) / lorentz;
    }
    return f2 / lorentz;
}

}  // namespace

int CHKHKL(int hj, int kj, int lj, int h, int k, int l) {
    Rotations rot;
    return rot.equivalent(hj, kj, lj, h, k, l) ? 1 : 0;
}

int ESTIMATE_KOUNT(int hmax, int kmax, int lmax) {
    Window w = make_window();
    w.hmax = hmax;
    w.kmax = kmax;
    w.lmax = lmax;
    Rotations rot;
    std::vector<Refl> list;
    Merge index(rot, MergeSearch::ORBITS);
    generate(w, [&](int h, int k, int l, double d, double pos) {
        if (index.find(list, d, h, k, l) >= 0) return;
        index.add(d, static_cast<int>(list.size()));
        list.push_back(Refl{h, k, l, d, pos});
    });
    return static_cast<int>(list.size());
}

namespace {

// The merge step: every distinct reflection of the window in generation order, with its
// multiplicity and its raw intensity (structure factor with the Lorentz-polarisation factor).
std::vector<Refl> MERGE_REFLECTIONS(const Window& w, bool xray_lp, bool neutrons, MergeSearch search) {
    std::vector<Refl> list;
    if (!w.usable) return list;
    Rotations rot;
    Merge index(rot, search);
    StructureFactor sf(w, neutrons);
    generate(w, [&](int h, int k, int l, double d, double pos) {
        int j = index.find(list, d, h, k, l);
        if (j >= 0) {
            Refl& m = list[static_cast<size_t>(j)];
            ++m.mult;
            if (h + k + l >= m.h + m.k + m.l) {
                m.h = h;
                m.k = k;
                m.l = l;
            }
            return;
        }
        double s = 1.0 / (2.0 * d);
        double raw = LORENTZ_POLARISATION(w, xray_lp, sf.f2(h, k, l, s), d, pos);
        // The readers refuse displacement values that could overflow the temperature factor;
        // should a value still not be finite, the reflection counts as unobserved rather than
        // turning the normalisation, the profile and the listings into NaN.
        if (!std::isfinite(raw)) raw = 0;
        index.add(d, static_cast<int>(list.size()));
        Refl n{h, k, l, d, pos};
        n.raw = raw;
        list.push_back(n);
    });
    return list;
}

// The normalisation step: the largest summed raw intensity of a reflection with the later ones (in
// generation order) of nearly the same d.  The reflections are visited by ascending d with a
// sliding window of the tolerance; a Fenwick tree over the generation order sums the later ones
// inside the window.
double NORMALISATION_BASE(const std::vector<Refl>& list) {
    const int kount = static_cast<int>(list.size());
    std::vector<int> byd(static_cast<size_t>(kount));
    for (int i = 0; i < kount; ++i) byd[static_cast<size_t>(i)] = i;
    std::sort(byd.begin(), byd.end(), [&](int a, int b) {
        return list[static_cast<size_t>(a)].d < list[static_cast<size_t>(b)].d;
    });
    std::vector<double> tree(static_cast<size_t>(kount) + 1, 0.0);
    auto tree_add = [&](int i, double v) {
        for (int x = i + 1; x <= kount; x += x & -x) tree[static_cast<size_t>(x)] += v;
    };
    auto tree_sum = [&](int i) {   // sum of entries 0 .. i
        double s = 0;
        for (int x = i + 1; x > 0; x -= x & -x) s += tree[static_cast<size_t>(x)];
        return s;
    };
    auto weight = [&](int i) { return list[static_cast<size_t>(i)].mult * list[static_cast<size_t>(i)].raw; };
    double imax = 0;
    int left = 0, right = 0;   // the window byd[left .. right)
    for (int pos = 0; pos < kount; ++pos) {
        const int i = byd[static_cast<size_t>(pos)];
        const double di = list[static_cast<size_t>(i)].d;
        while (right < kount && list[static_cast<size_t>(byd[static_cast<size_t>(right)])].d - di < DTOL) {
            const int j = byd[static_cast<size_t>(right++)];
            tree_add(j, weight(j));
        }
        while (!(di - list[static_cast<size_t>(byd[static_cast<size_t>(left)])].d < DTOL)) {
            const int j = byd[static_cast<size_t>(left++)];
            tree_add(j, -weight(j));
        }
        double s = weight(i) + std::max(0.0, tree_sum(kount - 1) - tree_sum(i));
        if (s > imax) imax = s;
    }
    return imax;
}

// The output step: the intensities on the scale of the strongest group, the peak width in force,
// and REFLECTION_LIST replaced by the reflections in order of decreasing d.
void STORE_REFLECTION_LIST(std::vector<Refl>& list, double imax, const Window& w) {
    RadiationInUse& r = RADIATION_IN_USE;
    const int kount = static_cast<int>(list.size());

    // Ascending-d permutation by the index heap sort (1-based, generation order).
    std::vector<double> dvals(static_cast<size_t>(kount) + 1);
    std::vector<int> perm(static_cast<size_t>(kount) + 1);
    for (int i = 1; i <= kount; ++i) dvals[static_cast<size_t>(i)] = list[static_cast<size_t>(i - 1)].d;
    INDEXX(kount, dvals.data(), perm.data());

    ReflectionList& out = REFLECTION_LIST;
    if (kount > 0) {
        out.MAX_INTENSITY_V2 = FRIEDEL_FACTOR * imax / PHASE_STRUCTURE.DETG;
        out.MAX_INTENSITY = imax;
        double scale = imax < MIN_NORMALISATION_BASE ? FULL_SCALE : imax;
        for (Refl& x : list) x.raw = FULL_SCALE * x.mult * x.raw / scale;
    }
    out.INDEX_LIMITS[0] = w.lmax;
    out.INDEX_LIMITS[1] = w.kmax;
    out.INDEX_LIMITS[2] = w.hmax;

    if (r.USER_PEAK_WIDTH <= AUTOMATIC_WIDTH_LIMIT) {
        r.PEAK_WIDTH = AUTO_WIDTH_PER_UNIT * std::fabs(r.RIGHT_LIMIT - r.LEFT_LIMIT) + AUTO_WIDTH_BASE;
        r.AUTO_PEAK_WIDTH = true;
    } else {
        r.PEAK_WIDTH = r.USER_PEAK_WIDTH;
    }
    if (MIXTURE.NPHASE == 1) MIXTURE.PHASE_WIDTH(1) = r.PEAK_WIDTH;

    out.REFL_H.assign(kount);
    out.REFL_K.assign(kount);
    out.REFL_L.assign(kount);
    out.REFL_INTENSITY.assign(kount);
    out.REFL_D.assign(kount);
    out.REFL_POSITION.assign(kount);
    out.REFL_WIDTH.assign(kount);
    out.REFL_ORDER.assign(kount);
    for (int i = 1; i <= kount; ++i) {
        out.REFL_ORDER(i) = perm[static_cast<size_t>(i)];
        const Refl& x = list[static_cast<size_t>(perm[static_cast<size_t>(kount - i + 1)] - 1)];
        out.REFL_INTENSITY(i) = static_cast<float>(x.raw);
        out.REFL_H(i) = x.h;
        out.REFL_K(i) = x.k;
        out.REFL_L(i) = x.l;
        out.REFL_D(i) = static_cast<float>(x.d);
        out.REFL_POSITION(i) = static_cast<float>(x.pos);
        out.REFL_WIDTH(i) = (out.REFL_POSITION(i) / WIDTH_DOUBLING_POSITION + 1.0f) * r.PEAK_WIDTH;
    }
    out.NREFL = kount;
}

}  // namespace

void COMPUTE_THE_DIFFRACTION_PATTERN(MergeSearch search) {
    GET_RADIATION_PARAMETERS();
    const RadiationInUse& r = RADIATION_IN_USE;
    const Window w = make_window();
    const bool xray_lp = r.RADIATION_TYPE == Radiation::XRay;
    const bool neutrons = r.RADIATION_TYPE == Radiation::Neutron;
    std::vector<Refl> list = MERGE_REFLECTIONS(w, xray_lp, neutrons, search);
    const double imax = NORMALISATION_BASE(list);
    STORE_REFLECTION_LIST(list, imax, w);
}

}  // namespace nolt
