// The drawing program's binding of metric.dll under Windows: the library is loaded from the program
// folder for each call and writes the three reports of an example structure into the output folder;
// a report that cannot be replaced gives message 15; a missing library or routine gives its error box.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dll_test_fixture.h"

#include "reportsettings.h"
#include "fixedtext.h"
#include "folders.h"
#include "linefile.h"
#include "readvrek.h"
#include "runmetric.h"
#include "shellstate.h"
#include "tables.h"
#include "vrekreaddata.h"

using namespace morvalin;

namespace {

using testsupport::box_texts;
using testsupport::shown_boxes;
using boxtest::program_folder;
using boxtest::test_folder;

std::vector<std::string> g_shown;
// Reports recorded instead of shown in the editor.
struct ShownReports : ReportOpener {
    void show(const std::string& path) override { g_shown.push_back(path); }
} record_shown;

std::string read_file(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

struct MetricDll : boxtest::ProgramFolderTest {
    std::string out;
    void SetUp() override {
        ProgramFolderTest::SetUp();
        g_shown.clear();
        SET_REPORT_OPENER(&record_shown);
        out = test_folder() + "metric_reports\\";
        CreateDirectoryA(out.c_str(), nullptr);
        for (const char* n : {"met9.out", "met11.out", "TLS.out"}) DeleteFileA((out + n).c_str());
        set_fixed(OUTPUT_FOLDER, PATHLEN, out);
        SORT_TYPE = 1;
        NUM_DECIMALS = 4;
        // The example read as the program reads it, with symmetry.dll from the program folder.
        set_fixed(PROGRAM_FOLDER, PATHLEN, program_folder());
        LineFile f;
        ASSERT_TRUE(f.open(std::string(MV_TEST_DATA) + "\\..\\..\\examples\\rutile_aniso.vrk"));
        char titles[MAXTITLE][VREK_TITLE_LINE];
        int result = -1;
        READ_VREK(f, result, titles);
        ASSERT_EQ(result, VREK_OK);
        for (int i = 0; i < MAXTITLE; ++i) set_fixed(TITLES[i], TITLELEN, std::string_view(titles[i], VREK_TITLE_LINE));
        float limits[6];
        int range[6];
        bool ok = false;
        COMPUTE_UNIT_CELL_CONTENTS(limits, range, ok);
        ASSERT_TRUE(ok);
    }
    void TearDown() override {
        SET_REPORT_OPENER(nullptr);
        blank_fixed(OUTPUT_FOLDER, PATHLEN);
        ProgramFolderTest::TearDown();
    }
};

TEST_F(MetricDll, WritesTheThreeReportsOfAnExampleIntoTheOutputFolder) {
    EDIT_METRIC9();
    EDIT_METRIC11();
    GET_TLS();
    EXPECT_TRUE(box_texts().empty()) << ::testing::PrintToString(box_texts());
    ASSERT_EQ(g_shown.size(), 3u);
    EXPECT_EQ(g_shown[0], out + "met9.out");
    EXPECT_EQ(g_shown[1], out + "met11.out");
    EXPECT_EQ(g_shown[2], out + "TLS.out");
    EXPECT_EQ(GetModuleHandleA("metric.dll"), nullptr) << "released after each call";
    const std::string met9 = read_file(out + "met9.out");
    EXPECT_EQ(met9.rfind("Bond geometry\r\nRutile, TiO2, with anisotropic", 0), 0u) << met9;
    // Sorted by length: the four short Ti-O bonds first.
    EXPECT_NE(met9.find("   1  O1           2   -0.1952    0.1952   -0.5000     1.9486\r\n"), std::string::npos) << met9;
    EXPECT_NE(met9.find("   5  O1           2   -0.3048   -0.3048    0.0000     1.9800\r\n"), std::string::npos);
    const std::string met11 = read_file(out + "met11.out");
    EXPECT_NE(met11.find("Ti1            1    0.0054     1    0.0787    45.0000   135.0000    90.0000\r\n"), std::string::npos)
        << met11;
    const std::string tls = read_file(out + "TLS.out");
    EXPECT_EQ(tls.rfind("Rigid-body analysis (T, L, S)\r\n", 0), 0u) << tls;
    EXPECT_NE(tls.find("At least 4 atoms with displacement tensors are needed for the fit"), std::string::npos);
}

TEST_F(MetricDll, AReportThatCannotBeReplacedGivesMessage15) {
    // Another program holds the report open without sharing: it can be neither removed nor rewritten.
    const std::string path = out + "met9.out";
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EDIT_METRIC9();
    CloseHandle(h);
    ASSERT_EQ(box_texts().size(), 1u);
    EXPECT_EQ(box_texts()[0], "Unable to open file!");
    EXPECT_TRUE(g_shown.empty());

    // An output folder that does not exist.
    shown_boxes().clear();
    set_fixed(OUTPUT_FOLDER, PATHLEN, out + "no_such_folder\\");
    GET_TLS();
    ASSERT_EQ(box_texts().size(), 1u);
    EXPECT_EQ(box_texts()[0], "Unable to open file!");
    EXPECT_TRUE(g_shown.empty());
}

TEST_F(MetricDll, MissingLibraryOrRoutineShowsItsErrorBox) {
    struct Case {
        std::string folder;
        const char* text;
    } cases[] = {{test_folder() + "no_such_folder\\", "Unable to load Metric.dll"},
                 {test_folder() + "no_routine\\", "Unable to load Metric routine"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        shown_boxes().clear();
        set_fixed(PROGRAM_FOLDER, PATHLEN, c.folder);
        EDIT_METRIC11();
        ASSERT_EQ(box_texts().size(), 1u);
        EXPECT_EQ(box_texts()[0], c.text);
        EXPECT_TRUE(g_shown.empty());
        EXPECT_EQ(GetModuleHandleA("metric.dll"), nullptr);
        EXPECT_EQ(SORT_TYPE, 1);
    }
}

}  // namespace
