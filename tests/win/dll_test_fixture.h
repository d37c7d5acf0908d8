// The folders of the Windows tests that load symmetry.dll the way the programs do, and their
// fixture: recorded boxes, empty tables, and the program folder blanked again afterwards.
#pragma once
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "box_recorder.h"
#include "fixedtext.h"
#include "folders.h"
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
    void SetUp() override { morvalin::CLEAR_STRUCTURE_TABLES(); }
    void TearDown() override { blank_fixed(morvalin::PROGRAM_FOLDER, morvalin::PATHLEN); }
    testsupport::RecordBoxes recorded_boxes_;
};

}  // namespace boxtest
