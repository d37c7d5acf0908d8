// Helpers of the structure tests: fill the tables by hand (cell, operators, atoms) and record the
// message boxes shown.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "atom_records.h"
#include "box_recorder.h"
#include "fixedtext.h"
#include "linked_symmetry.h"
#include "matrix.h"
#include "shellstate.h"
#include "symmetry.h"
#include "tables.h"
#include "temp_folder.h"
#include "vrekfeedback.h"

namespace mvtest {

using namespace morvalin;

using testsupport::box_texts;
using testsupport::shown_boxes;

// Cell parameters with their metric tensors.
inline void set_cell(float a, float b, float c, float al, float be, float ga) {
    const float p[6] = {a, b, c, al, be, ga};
    for (int k = 1; k <= 6; ++k) CELLPAR(k) = p[k - 1];
    bool ok = false;
    METR(ok);
    ASSERT_TRUE(ok);
}

// Operators given as rotation rows and translation: {r11 r12 r13 t1 r21 ... t3}.
inline void set_operators(std::initializer_list<std::initializer_list<float>> ops,
                          std::initializer_list<std::initializer_list<float>> lattice = {{0, 0, 0}}) {
    NSYM = 0;
    for (auto& op : ops) {
        ++NSYM;
        auto v = op.begin();
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 4; ++j) SYMOP(i, j, NSYM) = *v++;
    }
    NLAT = 0;
    for (auto& t : lattice) {
        ++NLAT;
        auto v = t.begin();
        for (int k = 1; k <= 3; ++k) LATVEC(NLAT, k) = *v++;
    }
}
inline const std::initializer_list<float> IDENTITY = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
inline const std::initializer_list<float> INVERSION = {-1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0};

// A test with empty tables, P1 in a cubic cell, no attribute file, a box recorder and a temporary
// folder of its own.
struct StructureTest : ::testing::Test {
    void SetUp() override {
        CLEAR_STRUCTURE_TABLES();
        set_cell(10, 10, 10, 90, 90, 90);
        set_operators({IDENTITY});
        NSG = 1;
        blank_fixed(ATOMATTR_FILE, PATHLEN);
        shown_boxes().clear();
        SET_SYMMETRY_BINDING(&symtest::linked_symmetry);
    }
    void TearDown() override {
        SET_SYMMETRY_BINDING(nullptr);
        blank_fixed(ATOMATTR_FILE, PATHLEN);
    }
    // A file in the test's temporary folder holding text.
    std::string temp_file(const std::string& name, const std::string& text) const { return temp.write(name, text); }
    testsupport::RecordBoxes recorded_boxes_;
    testsupport::TempFolder temp{"mvstructure"};
};

// The partner list of drawn atom d (slots up to the first 0).
inline std::vector<int> partners(int d) {
    std::vector<int> p;
    for (int s = 1; s <= MAXBONDS && IBOND(d, s) != 0; ++s) p.push_back(IBOND(d, s));
    return p;
}

}  // namespace mvtest
