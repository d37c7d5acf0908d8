// Helpers of the powder-engine tests: a phase built directly (cell, operators, atoms), radiation
// settings, the box recorder and the fixture folder.
#pragma once
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "char.h"
#include "computepattern.h"
#include "handle_data.h"
#include "nolt_newmod.h"
#include "boxes.h"
#include "box_recorder.h"

namespace nolt_test {

using Op = std::array<float, 12>;   // rows of [R | t]: r11 r12 r13 t1, r21 ...

inline Op op(std::array<int, 9> r, std::array<float, 3> t = {0, 0, 0}) {
    return Op{float(r[0]), float(r[1]), float(r[2]), t[0], float(r[3]), float(r[4]), float(r[5]), t[1],
              float(r[6]), float(r[7]), float(r[8]), t[2]};
}

// The 48 rotations of the cubic holohedry m-3m: every permutation of the axes with every sign.
inline std::vector<Op> m3m() {
    std::vector<Op> ops;
    const int perms[6][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {1, 0, 2}, {0, 2, 1}, {2, 1, 0}};
    for (auto& p : perms)
        for (int s = 0; s < 8; ++s) {
            std::array<int, 9> r{};
            for (int i = 0; i < 3; ++i) r[static_cast<size_t>(3 * i + p[i])] = (s >> i & 1) ? -1 : 1;
            ops.push_back(op(r));
        }
    return ops;
}

inline void set_phase(float a, float b, float c, float al, float be, float ga, const std::vector<Op>& ops,
                      const std::vector<std::array<float, 3>>& lat = {{0, 0, 0}}) {
    nolt::CLEAR_PHASE_STRUCTURE();
    auto& cell = nolt::PHASE_STRUCTURE.CELL;
    const float p[6] = {a, b, c, al, be, ga};
    for (int i = 0; i < 6; ++i) cell.CELLPAR(i + 1) = p[i];
    cell.NSYM = static_cast<int>(ops.size());
    for (size_t s = 0; s < ops.size(); ++s)
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 4; ++j) cell.SYMOP(i + 1, j + 1, static_cast<int>(s) + 1) = ops[s][static_cast<size_t>(4 * i + j)];
    cell.NLAT = static_cast<int>(lat.size());
    for (size_t l = 0; l < lat.size(); ++l)
        for (int k = 0; k < 3; ++k) cell.LATVEC(static_cast<int>(l) + 1, k + 1) = lat[l][static_cast<size_t>(k)];
    set_fixed(cell.SPGR, 10, "P 1");
    cell.LATT[0] = 'P';
}

inline const std::vector<std::array<float, 3>> F_CENTRING = {{0, 0, 0}, {0, 0.5f, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0.5f, 0}};
inline const std::vector<std::array<float, 3>> I_CENTRING = {{0, 0, 0}, {0.5f, 0.5f, 0.5f}};

inline void add_atom(const char* sym, float x, float y, float z, float occ = 1.0f, float b = 0.0f) {
    auto& p = nolt::PHASE_STRUCTURE;
    int i = ++p.NATOM;
    p.ATOM_SYMBOL(i) = sym;
    p.ATOM_BXYZ(i, 1) = b;
    p.ATOM_BXYZ(i, 2) = x;
    p.ATOM_BXYZ(i, 3) = y;
    p.ATOM_BXYZ(i, 4) = z;
    p.ATOM_BXYZ(i, 5) = 1.0f;
    p.ATOM_OCC(i) = occ;
}

inline void radiation(nolt::Radiation kind, const char* param, const char* left, const char* right,
                      const char* mode = "avg ", float user_width = 0.0f) {
    auto& s = nolt::RADIATION_SETTINGS;
    s.RADIATION_CHOICE = kind;
    s.KALPHA_MODE = mode;
    if (kind == nolt::Radiation::XRay) {
        s.XRAY_TARGET_TEXT = param;
        s.XRAY_LEFT_TEXT = left;
        s.XRAY_RIGHT_TEXT = right;
    } else if (kind == nolt::Radiation::Neutron) {
        s.NEUTRON_WAVELENGTH_TEXT = param;
        s.NEUTRON_LEFT_TEXT = left;
        s.NEUTRON_RIGHT_TEXT = right;
    } else {
        s.ENERGY_ANGLE_TEXT = param;
        s.ENERGY_LEFT_TEXT = left;
        s.ENERGY_RIGHT_TEXT = right;
    }
    nolt::RADIATION_IN_USE = nolt::RadiationInUse();
    nolt::RADIATION_IN_USE.USER_PEAK_WIDTH = user_width;
    nolt::MIXTURE.NPHASE = 0;
    // The type decides the scattering factors, which PROCESS_THE_DATA sets before the pattern runs.
    nolt::GET_RADIATION_PARAMETERS();
}

// Index (1-based) of reflection h k l or an equivalent stored form; 0 when absent.
inline int find_refl(double d, double tol = 1e-4) {
    const auto& r = nolt::REFLECTION_LIST;
    for (int i = 1; i <= r.NREFL; ++i)
        if (std::fabs(r.REFL_D(i) - d) < tol) return i;
    return 0;
}

// The boxes shown, recorded while a RecordBoxes is in force.
using testsupport::RecordBoxes;
using testsupport::shown_boxes;

inline std::string data_dir() { return std::string(MV_TEST_DATA) + "/nolt"; }

}  // namespace nolt_test

// The space-group code bound directly in place of symmetry.dll (natively there is no library); the
// last space-group text handed to it is kept.
#include "symmetry_binding.h"
#include "symmetry_dll.h"

namespace nolt_test {

inline std::string& last_sg_text() {
    static std::string t;
    return t;
}
inline void MV_STDCALL recording_symmetry(char* text, std::int32_t text_len, std::int32_t* flag, float* cellpar, std::int32_t* nsg,
                               std::int32_t* nsym, std::int32_t* nlat, float* sgaux3, float* sgaux9, float* symop,
                               float* latvec, float* a, float* b, float* c, char* spgr, std::int32_t spgr_len,
                               char* latt, std::int32_t latt_len, std::int32_t* status, char* lines, std::int32_t line_len) {
    last_sg_text() = std::string(rtrim(std::string_view(text, static_cast<size_t>(text_len))));
    sgcore::symmetry_entry(text, text_len, flag, cellpar, nsg, nsym, nlat, sgaux3, sgaux9, symop, latvec, a, b, c, spgr,
                           spgr_len, latt, latt_len, status, lines, line_len);
}
struct DirectBinding : common::SymmetryBinding {
    int open(const char*, int, common::SYMMETRY_ROUTINE* r) override {
        *r = recording_symmetry;
        return common::SYMBIND_OK;
    }
};
inline DirectBinding direct_binding;
struct BindSymmetry {
    BindSymmetry() { common::SET_SYMMETRY_BINDING(&direct_binding); }
    ~BindSymmetry() { common::SET_SYMMETRY_BINDING(nullptr); }
};

}  // namespace nolt_test
