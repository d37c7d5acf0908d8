// End to end: the geometry reports of the drawing program under Wine.  The program, symmetry.dll,
// metric.dll and a stand-in editor (as write.exe) are copied into a program folder of their own, with a
// blank in its path, whose setup.ini names an output folder with a blank in its path as well; the test opens an example, posts the
// three report commands and checks the reports, the editor's command line and the message boxes.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_support.h"
#include "resource.h"

namespace {

using namespace e2e;

const std::string TESTS = unix_to_windows(MV_BIN_DIR) + "\\..\\tests\\";

// The folder of a run: the program with both libraries, the stand-in as the report viewer, and a
// report folder of its own named in setup.ini.
std::string metric_program_folder() {
    const std::string folder = new_run_folder("mv metric");
    const std::string output = folder + "report folder\\";
    CreateDirectoryA(output.c_str(), nullptr);
    // Wine reuses process numbers: nothing of an earlier run may stay in the folders.
    forget_command_lines(folder + "write.exe");
    for (const char* f : {"met9.out", "met11.out", "TLS.out"}) DeleteFileA((output + f).c_str());
    for (const char* f : {"morvalin_w.exe", "symmetry.dll", "metric.dll"})
        CopyFileA((BIN + f).c_str(), (folder + f).c_str(), FALSE);
    install_command_line_recorder(folder + "write.exe");
    write_file(folder + "setup.ini", output + "\n");
    return folder;
}

// The drawing program in a program folder of its own, its message boxes answered and recorded.
class Program : public DrawingProgram {
public:
    std::string output;

    Program() : DrawingProgram(metric_program_folder(), IDM_EXIT), output(folder + "report folder\\") {}

    // The lines the stand-in editor recorded, waiting a little for the last start.
    std::vector<std::string> editor_starts(size_t expected) const {
        return recorded_command_lines(folder + "write.exe", expected);
    }
};

constexpr int GEOMETRY_FILE = IDM_GEOMETRY_FILE, DISPLACEMENT_FILE = IDM_DISPLACEMENT_FILE, TLS = IDM_TLS;

TEST(GeometryReports, EachCommandWritesItsReportAndOpensItInTheEditor) {
    Program p;
    ASSERT_TRUE(p.start("\"" + lower(EXAMPLES + "rutile_aniso.vrk") + "\""));
    struct Case {
        int command;
        const char* file;
        const char* first_line;
    } cases[] = {{GEOMETRY_FILE, "met9.out", "Bond geometry"},
                 {DISPLACEMENT_FILE, "met11.out", "Displacement parameters"},
                 {TLS, "TLS.out", "Rigid-body analysis (T, L, S)"}};
    size_t n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        p.command(c.command);
        const std::string report = read_file(p.output + c.file);
        EXPECT_EQ(report.rfind(std::string(c.first_line) + "\r\nRutile, TiO2, with anisotropic", 0), 0u) << report;
        // The editor and the report each in quotes, the blanks of both folders inside (the program
        // folder comes with the case of the file system).
        std::vector<std::string> starts = p.editor_starts(++n);
        ASSERT_EQ(starts.size(), n);
        EXPECT_EQ(lower(starts.back()), lower("\"" + p.folder + "write.exe\" \"" + p.output + c.file + "\""));
    }
    EXPECT_NE(read_file(p.output + "met9.out").find("1.9486"), std::string::npos);
    EXPECT_TRUE(p.answered().empty()) << ::testing::PrintToString(p.answered());

    // Chosen again, the report is written anew.
    write_file(p.output + "met9.out", "old\r\n");
    p.command(GEOMETRY_FILE);
    EXPECT_EQ(read_file(p.output + "met9.out").rfind("Bond geometry", 0), 0u);
}

TEST(GeometryReports, AReportThatCannotBeWrittenGivesMessage15) {
    Program p;
    ASSERT_TRUE(p.start("\"" + lower(EXAMPLES + "rutile_aniso.vrk") + "\""));
    // Held open without sharing by another program: neither removed nor rewritten.
    HANDLE h = CreateFileA((p.output + "met9.out").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    p.command(GEOMETRY_FILE);
    CloseHandle(h);
    auto boxes = p.answered();
    ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
    EXPECT_EQ(boxes[0], "Unable to open file!");
    EXPECT_TRUE(p.editor_starts(0).empty());
}

TEST(GeometryReports, MissingLibraryOrRoutineShowsItsErrorText) {
    Program p;
    ASSERT_TRUE(p.start("\"" + lower(EXAMPLES + "rutile_aniso.vrk") + "\""));
    ASSERT_TRUE(DeleteFileA((p.folder + "metric.dll").c_str()));
    p.command(DISPLACEMENT_FILE);
    ASSERT_TRUE(CopyFileA((TESTS + "no_routine\\metric.dll").c_str(), (p.folder + "metric.dll").c_str(), FALSE));
    p.command(TLS);
    auto boxes = p.answered();
    ASSERT_EQ(boxes.size(), 2u) << ::testing::PrintToString(boxes);
    EXPECT_EQ(boxes[0], "Unable to load Metric.dll");
    EXPECT_EQ(boxes[1], "Unable to load Metric routine");
    EXPECT_FALSE(exists(p.output + "met11.out"));
    EXPECT_FALSE(exists(p.output + "TLS.out"));
}

}  // namespace
