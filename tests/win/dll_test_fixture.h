// The folders of the Windows tests that load symmetry.dll the way the programs do, and their
// fixture: recorded boxes, empty tables, the libraries loaded as the drawing program loads them,
// and the program folder blanked again afterwards.
#pragma once
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "box_recorder.h"
#include "fixedtext.h"
#include "folders.h"
#include "metric_win.h"
#include "runmetric.h"
#include "symmetry_binding.h"
#include "symmetry_win.h"
#include "tables.h"

namespace boxtest {

// The folder of this test program (build\win\tests\), with a trailing backslash.
inline std::string test_folder() {
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string p(path, n);
    return p.substr(0, p.find_last_of('\\') + 1);
}

// build\win\bin\, beside the tests' folder, where the programs and symmetry.dll lie.
inline std::string program_folder() {
    std::string t = test_folder();
    return t.substr(0, t.find_last_of('\\', t.size() - 2) + 1) + "bin\\";
}

struct ProgramFolderTest : ::testing::Test {
    void SetUp() override {
        morvalin::CLEAR_STRUCTURE_TABLES();
        common::INSTALL_SYMMETRY_LIBRARY();
        morvalin::INSTALL_METRIC_LIBRARY();
    }
    void TearDown() override {
        common::SET_SYMMETRY_BINDING(nullptr);
        morvalin::SET_METRIC_BINDING(nullptr);
        blank_fixed(morvalin::PROGRAM_FOLDER, morvalin::PATHLEN);
    }
    testsupport::RecordBoxes recorded_boxes_;
};

}  // namespace boxtest
