// The arguments of METRIC as the drawing program hands them over, filled for a test structure: the
// space-group block comes from the space-group code as symmetry.dll fills it, the atoms are records
// of the drawing program's atom table.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "fixedtext.h"
#include "metric_reports.h"
#include "sgcore.h"
#include "symmetry_dll.h"
#include "tables.h"

namespace metrictest {

constexpr double PI = 3.14159265358979323846;

struct MetricInput {
    char folder[255];
    char titles[5][80];
    std::int32_t nsg = 0, nsym = 0, nlat = 0, natom = 0, ncat = 0, decimals = 4, sort = 2, status = 0;
    float cellpar[6] = {};
    float aux3[3] = {}, aux9[9] = {}, aux12a[12] = {}, aux12b[12] = {}, aux12c[12] = {}, latvec[12] = {};
    float symop[12 * 48] = {};
    char spgr[10], latt[1];
    std::vector<morvalin::ATOM_REC> atom = std::vector<morvalin::ATOM_REC>(1000);
    std::vector<float> beta = std::vector<float>(6000, -1.0f), tempin = std::vector<float>(6000, 0.0f);
    std::vector<std::int32_t> itemp = std::vector<std::int32_t>(1000, 0);

    MetricInput() {
        blank_fixed(folder, 255);
        blank_fixed(&titles[0][0], 5 * 80);
        blank_fixed(spgr, 10);
        latt[0] = ' ';
    }

    void set_folder(const std::string& f) { set_fixed(folder, 255, f); }
    void title(int slot, const std::string& t) { set_fixed(titles[slot], 80, t); }

    // The cell and the space group, through the space-group code; lines are its setting lines.
    void cell(const float c[6], const std::string& text, const std::vector<std::string>& lines = {}) {
        for (int k = 0; k < 6; ++k) cellpar[k] = c[k];
        char t[100], l[14][100];
        set_fixed(t, 100, text);
        for (int i = 0; i < 14; ++i) set_fixed(l[i], 100, i < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(i)] : "");
        std::int32_t flag = -1;
        sgcore::symmetry_entry(t, 100, &flag, cellpar, &nsg, &nsym, &nlat, aux3, aux9, symop, latvec, aux12a, aux12b,
                               aux12c, spgr, 10, latt, 1, &status, &l[0][0], 100);
    }

    // Appends an atom record (the pseudo-atom is added by close()).  beta6 null: no tensor.
    void add(const std::string& name, float x, float y, float z, float bondrad, bool cation,
             const float* beta6 = nullptr) {
        morvalin::ATOM_REC& r = atom[static_cast<size_t>(natom)];
        r = morvalin::ATOM_REC{};
        set_fixed(r.name, 10, name);
        r.bondrad = bondrad;
        r.xyz[0] = x; r.xyz[1] = y; r.xyz[2] = z;
        if (beta6)
            for (int k = 0; k < 6; ++k) beta[static_cast<size_t>(6 * natom + k)] = beta6[k];
        ++natom;
        if (cation) ncat = natom;
    }
    // The closing "Unit Cell " record, as the unit-cell step leaves it.
    void close() {
        morvalin::ATOM_REC& r = atom[static_cast<size_t>(natom)];
        r = morvalin::ATOM_REC{};
        set_fixed(r.name, 10, morvalin::UNIT_CELL_NAME);
        r.shape = 5;
        ++natom;
    }

    void call() {
        metric::metric_entry(folder, 255, &titles[0][0], 80, &nsg, cellpar, aux12a, aux12b, aux12c, aux3, latvec,
                             &nlat, spgr, 10, aux9, latt, 1, &natom, &ncat, atom.data(), beta.data(), tempin.data(),
                             itemp.data(), &decimals, &sort);
    }

    metric::Structure structure() const {
        return metric::structure_from_arguments(&titles[0][0], 80, nsg, cellpar, aux12a, aux12b, latvec, nlat, spgr,
                                                10, latt, 1, natom, ncat, atom.data(), beta.data(), decimals, sort);
    }
};

// beta of a tensor U given on the cell axes (U11 U22 U33 U12 U13 U23) of an orthogonal cell.
inline void beta_from_u_orthogonal(const float c[6], const float u[6], float out[6]) {
    const double f = 2 * PI * PI;
    out[0] = static_cast<float>(f * u[0] / (c[0] * c[0]));
    out[1] = static_cast<float>(f * u[1] / (c[1] * c[1]));
    out[2] = static_cast<float>(f * u[2] / (c[2] * c[2]));
    out[3] = static_cast<float>(f * u[3] / (c[0] * c[1]));
    out[4] = static_cast<float>(f * u[4] / (c[0] * c[2]));
    out[5] = static_cast<float>(f * u[5] / (c[1] * c[2]));
}

// The file's text with Windows line ends read as plain ones.
inline std::string read_file(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::string t(std::istreambuf_iterator<char>(f), {}), out;
    for (char c : t)
        if (c != '\r') out += c;
    return out;
}

inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    size_t a = 0;
    while (a < text.size()) {
        size_t b = text.find('\n', a);
        if (b == std::string::npos) b = text.size();
        std::string l = text.substr(a, b - a);
        if (!l.empty() && l.back() == '\r') l.pop_back();
        out.push_back(l);
        a = b + 1;
    }
    return out;
}

}  // namespace metrictest
