// The drawing program's side of the geometry reports, with a routine of the test bound in place of
// metric.dll: what the three commands hand over (sort value, titles, folder), the report deleted
// once the library is bound and message 15 when it is missing afterwards, the error boxes of a
// missing library or routine (which leave an earlier report alone), and the report shown in the
// editor when it is there.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "reportsettings.h"
#include "filenames.h"
#include "runmetric.h"
#include "shell_fixture.h"
#include "tables.h"

using namespace morvalin;
using namespace shelltest;
using testsupport::shown_boxes;

namespace {

// What the bound routine saw, and whether it writes the file the call asks for.
struct Seen {
    int calls = 0, opens = 0, closes = 0;
    std::int32_t sort = 0, decimals = 0, natom = 0, ncat = 0, folder_len = 0, title_len = 0, spgr_len = 0, latt_len = 0;
    std::string folder;
    std::vector<std::string> titles;
    bool writes = true;
    int bind = SYMBIND_OK;
    std::vector<std::string> shown;
};
Seen g;

// Writes like a library would: nothing when the folder cannot take the file.
void try_write(const std::string& path, const char* text) {
    if (std::FILE* f = std::fopen(path.c_str(), "w")) {
        std::fputs(text, f);
        std::fclose(f);
    }
}

void MV_STDCALL fake_metric(char* folder, std::int32_t folder_len, char* titles, std::int32_t title_len, std::int32_t*,
                            float*, float*, float*, float*, float*, float*, std::int32_t*, char*, std::int32_t spgr_len,
                            float*, char*, std::int32_t latt_len, std::int32_t* natom, std::int32_t* ncat, void*, float*,
                            float*, std::int32_t*, std::int32_t* decimals, std::int32_t* sort) {
    ++g.calls;
    g.folder = std::string(folder, static_cast<size_t>(folder_len));
    g.folder_len = folder_len;
    g.title_len = title_len;
    g.spgr_len = spgr_len;
    g.latt_len = latt_len;
    g.titles.clear();
    for (int i = 0; i < 5; ++i) g.titles.push_back(std::string(titles + 80 * i, 80));
    g.natom = *natom;
    g.ncat = *ncat;
    g.decimals = *decimals;
    g.sort = *sort;
    if (!g.writes) return;
    const std::string dir = trimmed(folder, folder_len);
    if (*sort > 10) {
        try_write(dir + "TLS.out", "tls\n");
    } else {
        try_write(dir + "met9.out", "bonds\n");
        try_write(dir + "met11.out", "displacements\n");
    }
}

// The library as the test scripts it, and the reports recorded instead of shown.
struct FakeMetric : MetricBinding {
    int open(const char*, int, METRIC_ROUTINE* routine) override {
        ++g.opens;
        *routine = g.bind == SYMBIND_OK ? fake_metric : nullptr;
        return g.bind;
    }
    void close() override { ++g.closes; }
} fake_binding;
struct ShownReports : ReportOpener {
    void show(const std::string& path) override { g.shown.push_back(path); }
} shown_reports;

struct MetricCommands : ShellTest {
    void SetUp() override {
        ShellTest::SetUp();
        g = Seen{};
        SET_METRIC_BINDING(&fake_binding);
        SET_REPORT_OPENER(&shown_reports);
        CLEAR_STRUCTURE_TABLES();
        NATOM = 3;
        NCAT = 1;
        NTITLE = 2;
        set_fixed(TITLES[0], TITLELEN, "First title");
        set_fixed(TITLES[1], TITLELEN, std::string(90, 'x'));
        SORT_TYPE = 2;
        NUM_DECIMALS = 3;
    }
    void TearDown() override {
        SET_METRIC_BINDING(nullptr);
        SET_REPORT_OPENER(nullptr);
        ShellTest::TearDown();
    }
};

TEST_F(MetricCommands, EachCommandPassesItsSortValueAndShowsItsReport) {
    struct Case {
        void (*command)();
        const char* file;
        int sort_type, sort;
    } cases[] = {
        {EDIT_METRIC9, "met9.out", 2, 2},
        {EDIT_METRIC11, "met11.out", 2, 2},
        {GET_TLS, "TLS.out", 2, 12},
        {GET_TLS, "TLS.out", 1, 11},
        {EDIT_METRIC9, "met9.out", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        g.shown.clear();
        SORT_TYPE = c.sort_type;
        c.command();
        EXPECT_EQ(g.sort, c.sort);
        EXPECT_EQ(SORT_TYPE, c.sort_type) << "the setting is left as it was";
        ASSERT_EQ(g.shown.size(), 1u);
        EXPECT_EQ(g.shown[0], dir + c.file);
    }
    EXPECT_TRUE(shown_boxes().empty());
    EXPECT_EQ(g.opens, 5);
    EXPECT_EQ(g.closes, 5) << "the library is released after every call";
    // The arguments as the table fixes them.
    EXPECT_EQ(g.folder, std::string(OUTPUT_FOLDER, PATHLEN));
    EXPECT_EQ(g.folder_len, 255);
    EXPECT_EQ(g.title_len, 80);
    EXPECT_EQ(g.spgr_len, 10);
    EXPECT_EQ(g.latt_len, 1);
    EXPECT_EQ(g.natom, 3);
    EXPECT_EQ(g.ncat, 1);
    EXPECT_EQ(g.decimals, 3);
}

TEST_F(MetricCommands, TitleSlotsAboveTheTitleCountAreBlankOnEveryCall) {
    NTITLE = 5;
    for (int i = 0; i < 5; ++i) set_fixed(TITLES[i], TITLELEN, "old title " + std::to_string(i + 1));
    EDIT_METRIC9();
    EXPECT_EQ(g.titles[4], "old title 5" + std::string(69, ' '));
    // A structure with one title line: slot 1 holds it, the rest are blank.
    NTITLE = 1;
    set_fixed(TITLES[0], TITLELEN, std::string(85, 'y'));
    EDIT_METRIC9();
    EXPECT_EQ(g.titles[0], std::string(80, 'y')) << "the first 80 characters";
    for (int i = 1; i < 5; ++i) EXPECT_EQ(g.titles[static_cast<size_t>(i)], std::string(80, ' ')) << i;
}

TEST_F(MetricCommands, AReportLeftFromAnEarlierCallIsDeletedAndMissingOneGivesMessage15) {
    write_file(dir + "met9.out", "stale report\n");
    g.writes = false;
    EDIT_METRIC9();
    EXPECT_EQ(g.calls, 1);
    EXPECT_TRUE(g.shown.empty());
    ASSERT_EQ(shown_boxes().size(), 1u);
    EXPECT_EQ(shown_boxes()[0].text, "Unable to open file!");
    EXPECT_FALSE(FILE_EXISTS(dir + "met9.out")) << "the stale report is gone";

    // An output folder that cannot be written to: message 15 as well.
    shown_boxes().clear();
    g.writes = true;
    set_fixed(OUTPUT_FOLDER, PATHLEN, dir + "missing_folder/");
    GET_TLS();
    ASSERT_EQ(shown_boxes().size(), 1u);
    EXPECT_EQ(shown_boxes()[0].text, "Unable to open file!");
    EXPECT_TRUE(g.shown.empty());
}

TEST_F(MetricCommands, AMissingLibraryOrRoutineShowsItsErrorBoxAndNothingElse) {
    struct Case {
        int bind;
        const char* text;
    } cases[] = {{SYMBIND_NO_LIBRARY, "Unable to load Metric.dll"}, {SYMBIND_NO_ROUTINE, "Unable to load Metric routine"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        shown_boxes().clear();
        g.bind = c.bind;
        write_file(dir + "TLS.out", "earlier report\n");
        bool failed = false;
        RUN_METRIC(failed, true);
        EXPECT_TRUE(failed);
        GET_TLS();
        ASSERT_EQ(shown_boxes().size(), 2u);
        EXPECT_EQ(shown_boxes()[0].text, c.text);
        EXPECT_EQ(shown_boxes()[0].kind, BoxKind::Error);
        EXPECT_EQ(shown_boxes()[1].text, c.text) << "no message 15 after the error box";
        EXPECT_EQ(g.calls, 0);
        EXPECT_TRUE(g.shown.empty());
        EXPECT_EQ(SORT_TYPE, 2);
        EXPECT_EQ(read_lines(dir + "TLS.out"), std::vector<std::string>{"earlier report"})
            << "a report is removed only once the library is there to write it anew";
    }
    // The native build has no library at all.
    SET_METRIC_BINDING(nullptr);
    shown_boxes().clear();
    write_file(dir + "met11.out", "earlier report\n");
    EDIT_METRIC11();
    ASSERT_EQ(shown_boxes().size(), 1u);
    EXPECT_EQ(shown_boxes()[0].text, "Unable to load Metric.dll");
    EXPECT_TRUE(FILE_EXISTS(dir + "met11.out"));
}

}  // namespace
