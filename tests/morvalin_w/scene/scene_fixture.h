// Helpers of the scene tests: a recording graphics backend installed for the test, the structure
// tables filled by hand, and the view set up as a data-set opening leaves it.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "windowstate.h"
#include "drawsettings.h"
#include "gw_graphicslib.h"
#include "gw_recorder.h"
#include "matrix.h"
#include "mainwindowport.h"
#include "structure_fixture.h"
#include "tables.h"
#include "transform.h"
#include "vrekfeedback.h"
#include "vrekplot.h"
#include "vrekpoly.h"
#include "Genxyz.h"
#include "vrekreaddata.h"

namespace mvtest {

using namespace morvalin;

struct SceneTest : StructureTest {
    GwRecorder rec;
    GwBackend* old_backend = nullptr;
    MainWindowPort* old_port = nullptr;

    void SetUp() override {
        StructureTest::SetUp();
        RESET_DISPLAY_SETTINGS();
        POLY_CACHE_CLEAR();
        CLIENT_W = 641;
        CLIENT_H = 481;
        old_backend = GW_SET_BACKEND(&rec);
        old_port = SET_MAIN_WINDOW_PORT(nullptr);
        SETID34(ACCROT);
        SETID3(PENDROT);
        ZOOM = 1;
        VIEW_KIND = 2;
    }
    void TearDown() override {
        GW_SET_BACKEND(old_backend);
        SET_MAIN_WINDOW_PORT(old_port);
        StructureTest::TearDown();
    }

    // Cell, metric and CARTM as the unit-cell code builds them.
    static void cell(float a, float b, float c, float al, float be, float ga) {
        set_cell(a, b, c, al, be, ga);
        CART(CELLPAR.data(), CARTM.data());
    }

    // A drawn atom of type t at fractional (or, with an identity CARTM, Cartesian) x, y, z.
    static int drawn(int t, float x, float y, float z) {
        ++NDRAWN;
        IDPAR(NDRAWN) = t;
        DXYZ(NDRAWN, 1) = x;
        DXYZ(NDRAWN, 2) = y;
        DXYZ(NDRAWN, 3) = z;
        IVIS(NDRAWN) = 1;
        for (int s = 1; s <= MAXBONDS; ++s) IBOND(NDRAWN, s) = 0;
        return NDRAWN;
    }
    static void bond(int a, int b) {
        int s = 1;
        while (IBOND(a, s) != 0) ++s;
        IBOND(a, s) = b;
    }
    // The 8 corners of the cell, of the last (pseudo-atom) type, with their edges.
    static void corners() { UNITCELL(NATOM); }

    // The view of a freshly opened data set and one full redraw.
    void open_view() {
        RESET_VIEW_FOR_NEW_DATASET();
        FILE_IS_OPEN = true;
        rec.reset();
        VREKPLOT(0);
    }

    // The view-space position of drawn atom d.
    static std::vector<float> view_of(int d) { return {VXYZ(d, 1), VXYZ(d, 2), VXYZ(d, 3)}; }
};

// The drawn atom nearest view point p (0 when none within 1e-3).
inline int atom_at(const float* p) {
    for (int d = 1; d <= NDRAWN; ++d) {
        const float dx = VXYZ(d, 1) - p[0], dy = VXYZ(d, 2) - p[1], dz = VXYZ(d, 3) - p[2];
        if (dx * dx + dy * dy + dz * dz < 1e-6f) return d;
    }
    return 0;
}

}  // namespace mvtest
