// Opening data files in the powder program: the recent list, the phase record of a single file, the
// phase scratch file and the messages of files that cannot be used.
#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "filenames.h"

#include "frame_state.h"
#include "computepattern.h"
#include "handle_data.h"
#include "linked_symmetry.h"
#include "peak_functions.h"
#include "mixture.h"
#include "nolt_newmod.h"
#include "nolt_settings.h"
#include "openfilestuff.h"
#include "read_data_file.h"
#include "shell_fixture.h"

using namespace nolt;

namespace {

struct Calls {
    int recent_menu = 0, data_menu = 0, profile = 0, pens = 0;
    std::vector<std::string> titles;
};
Calls g_calls;

// The frame window's side of opening a file, counted.
struct CountingFrame : FramePort {
    void update_recent_menu() override { ++g_calls.recent_menu; }
    void update_data_files_menu() override { ++g_calls.data_menu; }
    void enable_profile_item() override { ++g_calls.profile; }
    void create_pens() override { ++g_calls.pens; }
    void set_frame_title(const std::string& t) override { g_calls.titles.push_back(t); }
};

// A path as the program keeps it: cleaned into lower case (the Windows temporary folder has capitals).
std::string cleaned(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

class OpenFile : public ::testing::Test {
protected:
    shelltest::ProgramFolder dir{"openfile"};
    CountingFrame frame;
    void SetUp() override {
        common::SET_SYMMETRY_BINDING(&symtest::linked_symmetry);
        g_calls = Calls();
        SET_FRAME_PORT(&frame);
        READ_SETTINGS_AT_START();
        MIXTURE = Mixture();
        PATTERN_STALE = false;
        CLOSE_PHASE_SCRATCH_FILE();
    }
    void TearDown() override {
        common::SET_SYMMETRY_BINDING(nullptr);
        SET_FRAME_PORT(nullptr);
        CLOSE_PHASE_SCRATCH_FILE();
    }
    void open_path(const std::string& path) {
        WORK_TEXT = path;
        GETFILENAME(OpenMode::CommandLine);
    }
};

TEST_F(OpenFile, AStructureFileBecomesTheSinglePhase) {
    std::string quartz = dir.example("quartz.nlt");
    open_path(quartz);
    ASSERT_TRUE(testsupport::shown_boxes().empty()) << testsupport::shown_boxes()[0].text;
    const ProgramPaths& p = PROGRAM_PATHS;
    EXPECT_EQ(p.RECENT_FILES(1).str(), cleaned(quartz));
    EXPECT_EQ(p.DATA_FILE_NAME.str(), cleaned(quartz));
    EXPECT_TRUE(p.RECENT_OPENED_FILE.blank());
    const Mixture& m = MIXTURE;
    EXPECT_EQ(m.NPHASE, 1);
    EXPECT_EQ(m.PHASE_NAME(1).str(), "quartz");
    EXPECT_EQ(m.PHASE_PATH(1).str(), cleaned(quartz));
    EXPECT_EQ(m.PHASE_FILE_TYPE(1).str(), "nlt");
    EXPECT_FLOAT_EQ(m.PHASE_PERCENT(1), 100.0f);
    EXPECT_TRUE(m.PHASE_SHOWN(1));
    EXPECT_EQ(m.PHASE_COLOR(1), COLOR_VALUE(3));
    EXPECT_TRUE(PATTERN_STALE);
    EXPECT_EQ(g_calls.data_menu, 1);
    EXPECT_EQ(g_calls.profile, 1);
    EXPECT_EQ(g_calls.recent_menu, 1);
    ASSERT_EQ(g_calls.titles.size(), 1u);
    EXPECT_EQ(g_calls.titles[0], "NOLT-" + cleaned(quartz));
    EXPECT_TRUE(FILE_EXISTS(dir.path("Nolt.INI")));
    // Cell volume and mass of the phase: 3 SiO2 in the cell of quartz.
    EXPECT_NEAR(m.PHASE_VOLUME(1), 4.916 * 4.916 * 5.4054 * std::sqrt(3.0) / 2.0, 0.01);
    EXPECT_NEAR(m.PHASE_MASS(1), 3 * 28.0855 + 6 * 15.9994, 0.01);
    EXPECT_EQ(PHASE_STRUCTURE.NUC, 9);
}

TEST_F(OpenFile, EveryExampleStructureOpensAndGivesAPattern) {
    struct { const char* file; const char* name; int atoms; } cases[] = {
        {"halite.nlt", "halite", 8},   {"quartz.nlt", "quartz", 9},  {"rutile.nlt", "rutile", 6},
        {"calcite.nlt", "calcite", 30}, {"spinel.nlt", "spinel", 56}, {"forsterite.nlt", "forsterite", 28}};
    PLOT_GEOMETRY.PLOT_WIDTH = 800;
    for (const auto& c : cases) {
        open_path(dir.example(c.file));
        EXPECT_TRUE(testsupport::shown_boxes().empty()) << c.file << ": " << (testsupport::shown_boxes().empty() ? "" : testsupport::shown_boxes()[0].text);
        testsupport::shown_boxes().clear();
        EXPECT_EQ(MIXTURE.PHASE_NAME(1).str(), c.name);
        EXPECT_EQ(PHASE_STRUCTURE.NUC, c.atoms) << c.file;
        COMPUTE_THE_DIFFRACTION_PATTERN();
        COMPUTE_INTENSITIES_AT_EACH_PIXEL(PLOT_GEOMETRY.PLOT_WIDTH);
        EXPECT_GT(REFLECTION_LIST.NREFL, 1) << c.file;
        EXPECT_EQ(PIXEL_PROFILE.NPIX, 640) << c.file;
    }
}

TEST_F(OpenFile, ASingleFileReplacesAMixture) {
    std::string quartz = dir.example("quartz.nlt"), halite = dir.example("halite.nlt");
    open_path(quartz);
    // A mixture of three phases, as the Mixtures dialog would leave it.
    MIXTURE.NPHASE = 3;
    for (int k = 2; k <= 3; ++k) {
        MIXTURE.PHASE_NAME(k) = "phase " + std::to_string(k);
        MIXTURE.PHASE_PATH(k) = quartz;
        MIXTURE.PHASE_PERCENT(k) = 50.0f;
        MIXTURE.PHASE_SHOWN(k) = true;
        MIXTURE.PHASE_COLOR(k) = 255;
    }
    open_path(halite);
    const Mixture& m = MIXTURE;
    EXPECT_EQ(m.NPHASE, 1);
    EXPECT_EQ(m.PHASE_NAME(1).str(), "halite");
    EXPECT_FLOAT_EQ(m.PHASE_PERCENT(1), 100.0f);
    EXPECT_EQ(m.PHASE_COLOR(1), COLOR_VALUE(3));
    for (int k = 2; k <= 3; ++k) {
        EXPECT_TRUE(m.PHASE_NAME(k).blank());
        EXPECT_TRUE(m.PHASE_PATH(k).blank());
        EXPECT_FLOAT_EQ(m.PHASE_PERCENT(k), 0.0f);
        EXPECT_FALSE(m.PHASE_SHOWN(k));
        EXPECT_EQ(m.PHASE_COLOR(k), 0u);
    }
    EXPECT_FALSE(m.SINGLE_FILE_OPENED);
    EXPECT_EQ(g_calls.pens, 1);   // the plot pens are made again
    EXPECT_EQ(PROGRAM_PATHS.RECENT_FILES(1).str(), cleaned(halite));
    EXPECT_EQ(PROGRAM_PATHS.RECENT_FILES(2).str(), cleaned(quartz));
}

TEST_F(OpenFile, ThePhaseScratchFileKeepsEachPhase) {
    std::string quartz = dir.example("quartz.nlt"), halite = dir.example("halite.nlt");
    open_path(quartz);
    const int quartz_atoms = PHASE_STRUCTURE.NUC;
    const double quartz_detg = PHASE_STRUCTURE.DETG;
    // A second phase stored behind the first, as adding a phase does.
    CLEAR_PHASE_STRUCTURE();
    nolt::DataFile data;
    ASSERT_TRUE(data.open(halite));
    int result = 0;
    READ_THE_DATA_FILE(data, result);
    ASSERT_EQ(result, 0);
    ASSERT_TRUE(PROCESS_THE_DATA());
    const int halite_atoms = PHASE_STRUCTURE.NUC;
    ASSERT_NE(halite_atoms, quartz_atoms);
    MIXTURE.NPHASE = 2;
    SAVE_STRUCTURAL_VALUES();
    EXPECT_NEAR(MIXTURE.PHASE_MASS(2), 4 * 22.98977 + 4 * 35.453, 0.01);
    ASSERT_TRUE(READ_PHASE_RECORDS(1));
    EXPECT_EQ(PHASE_STRUCTURE.NUC, quartz_atoms);
    EXPECT_DOUBLE_EQ(PHASE_STRUCTURE.DETG, quartz_detg);
    ASSERT_TRUE(READ_PHASE_RECORDS(2));
    EXPECT_EQ(PHASE_STRUCTURE.NUC, halite_atoms);
    EXPECT_FALSE(READ_PHASE_RECORDS(3));
}

TEST_F(OpenFile, GenerateDiffractionDataReadsAPhaseAgain) {
    std::string quartz = dir.example("quartz.nlt"), halite = dir.example("halite.nlt");
    open_path(quartz);
    MIXTURE.NPHASE = 2;
    MIXTURE.PHASE_PATH(2) = halite;
    MIXTURE.PHASE_FILE_TYPE(2) = "nlt";
    PLOT_GEOMETRY.PLOT_WIDTH = 500;
    PATTERN_STALE = false;
    GENERATE_DIFFRACTION_DATA(2);
    EXPECT_EQ(PHASE_STRUCTURE.NUC, 8);            // the phase asked for: Na4Cl4
    EXPECT_GT(REFLECTION_LIST.NREFL, 0);
    EXPECT_EQ(PIXEL_PROFILE.NPIX, 400);
    EXPECT_FALSE(PATTERN_STALE);
    EXPECT_TRUE(testsupport::shown_boxes().empty());
    MIXTURE.PHASE_PATH(2) = dir.path("gone.nlt");
    GENERATE_DIFFRACTION_DATA(2);
    ASSERT_EQ(testsupport::shown_boxes().size(), 1u);
    EXPECT_EQ(testsupport::shown_boxes()[0].text, "Unable to open output file");
    EXPECT_EQ(testsupport::shown_boxes()[0].title, "File Error");
    EXPECT_EQ(PHASE_STRUCTURE.NUC, 8);            // nothing else happened
}

TEST_F(OpenFile, MissingRecentFileIsRemoved) {
    std::string quartz = dir.example("quartz.nlt");
    for (int i = 1; i <= 5; ++i) PROGRAM_PATHS.RECENT_FILES(i) = dir.path("f" + std::to_string(i) + ".nlt");
    PROGRAM_PATHS.RECENT_FILES(1) = quartz;
    GETFILENAME(OpenMode::Recent2);
    ASSERT_EQ(testsupport::shown_boxes().size(), 1u);
    EXPECT_EQ(testsupport::shown_boxes()[0].title, "Nolt error: file not found");
    EXPECT_EQ(testsupport::shown_boxes()[0].text, dir.path("f2.nlt"));
    EXPECT_EQ(PROGRAM_PATHS.RECENT_FILES(2).str(), dir.path("f3.nlt"));
    EXPECT_TRUE(PROGRAM_PATHS.RECENT_FILES(5).blank());
    EXPECT_EQ(g_calls.recent_menu, 1);
    EXPECT_FALSE(FILE_CHOSEN);
    EXPECT_FALSE(PATTERN_STALE);
    // Opening an existing recent entry remembers it for the next bitmap name.
    GETFILENAME(OpenMode::Recent1);
    EXPECT_EQ(PROGRAM_PATHS.RECENT_OPENED_FILE.str(), cleaned(quartz));
}

TEST_F(OpenFile, FilesThatCannotBeRead) {
    std::string txt = dir.touch("notes.txt", "a note\n");
    open_path(txt);
    ASSERT_EQ(testsupport::shown_boxes().size(), 1u);
    EXPECT_EQ(testsupport::shown_boxes()[0].text, "Invalid Data File");
    EXPECT_EQ(testsupport::shown_boxes()[0].title, "Nolt Error");
    EXPECT_EQ(PROGRAM_PATHS.RECENT_FILES(1).str(), cleaned(txt));   // already at the head of the list
    EXPECT_EQ(MIXTURE.NPHASE, 0);

    std::string one_line = dir.touch("short.nlt", "Title only\n");
    open_path(one_line);
    ASSERT_EQ(testsupport::shown_boxes().size(), 2u);
    EXPECT_EQ(testsupport::shown_boxes()[1].text, "Not a valid data file");
    std::string blank_title = dir.touch("blank.nlt", "   \n4 4 4 90 90 90 P1\n");
    open_path(blank_title);
    ASSERT_EQ(testsupport::shown_boxes().size(), 3u);   // the reader's own message, nothing more
    EXPECT_EQ(testsupport::shown_boxes()[2].title, "Nolt Error");
    EXPECT_FALSE(PATTERN_STALE);
    EXPECT_TRUE(g_calls.titles.empty());
}

TEST_F(OpenFile, CancelledDialogChangesNothing) {
    // The user cancels the file dialog.
    struct CancellingFrame : CountingFrame {
        int grays = 0;
        void choose_data_file() override { FILE_CHOSEN = false; }
        void set_open_item_enabled(bool on) override { grays += on ? 0 : 1; }
    } cancelling;
    SET_FRAME_PORT(&cancelling);
    const int& grays = cancelling.grays;
    FILE_CHOSEN = true;
    PROGRAM_PATHS.RECENT_FILES(1) = "c:\\keep.nlt";
    GETFILENAME(OpenMode::Dialog);
    EXPECT_TRUE(FILE_CHOSEN);
    EXPECT_EQ(grays, 1);
    EXPECT_EQ(PROGRAM_PATHS.RECENT_FILES(1).str(), "c:\\keep.nlt");
    EXPECT_TRUE(testsupport::shown_boxes().empty());

    // Without a frame window (the default port) the dialog chooses nothing either.
    SET_FRAME_PORT(nullptr);
    GETFILENAME(OpenMode::Dialog);
    EXPECT_TRUE(FILE_CHOSEN);
    EXPECT_EQ(PROGRAM_PATHS.RECENT_FILES(1).str(), "c:\\keep.nlt");
    EXPECT_TRUE(g_calls.titles.empty());
    EXPECT_TRUE(testsupport::shown_boxes().empty());
}

}  // namespace

// The batch run's last input computed becomes the current file as opening it would make it: a
// mixture shown before ends (its details removed, the plot pens made again, the Edit menu's items
// plain), and the input is the single phase, with its own structure in the scratch file, so that the
// plot, View Diffraction Data and the peak labels all show it.  An input that fails after it changes
// nothing of that; a run that computes no input leaves the mixture as it was.
TEST_F(OpenFile, TheBatchRunsLastInputBecomesTheSinglePhase) {
    namespace fs = std::filesystem;
    struct AddingFrame : CountingFrame {
        std::string chosen;
        void choose_data_file() override {
            PROGRAM_PATHS.DIALOG_FILE = chosen;
            FILE_CHOSEN = true;
        }
    } adding;
    SET_FRAME_PORT(&adding);
    const std::string quartz = dir.example("quartz.nlt");
    adding.chosen = dir.example("halite.nlt");
    fs::create_directories(dir.path("qem_data"));
    fs::create_directories(dir.path("output"));
    fs::rename(dir.example("rutile.qem"), dir.path("qem_data/rutile.qem"));
    dir.touch("qem_data/broken.qem", "No cell here\njust text\n");
    PLOT_GEOMETRY.PLOT_WIDTH = 500;

    // Two phases, both curves shown.
    open_path(quartz);
    GETFILENAME(OpenMode::AddPhase);
    ASSERT_EQ(MIXTURE.NPHASE, 2);
    MIXTURE.PHASE_SHOWN_EDIT(1) = MIXTURE.PHASE_SHOWN_EDIT(2) = true;
    COMPUTE_MIXTURES();
    ASSERT_TRUE(MIXTURE_CURVES_SHOWN());

    g_calls = Calls();
    dir.touch("filelist.txt", "missing.qem\nbroken.qem\n");
    PROCESS_FILE_LIST_AS_CURRENT();
    EXPECT_EQ(MIXTURE.NPHASE, 2);
    EXPECT_EQ(g_calls.pens, 0);

    dir.touch("filelist.txt", "rutile.qem\nbroken.qem\n");
    PROCESS_FILE_LIST_AS_CURRENT();
    const std::string input = PROGRAM_PATHS.DATA_FILE_NAME.str();
    EXPECT_NE(input.find("rutile.qem"), std::string::npos) << input;
    const Mixture& m = MIXTURE;
    EXPECT_EQ(m.NPHASE, 1);
    EXPECT_EQ(m.PHASE_PATH(1).str(), input);
    EXPECT_EQ(m.PHASE_FILE_TYPE(1).str(), "qem");
    EXPECT_EQ(m.PHASE_NAME(1).str(), "rutile, tio2");
    EXPECT_FLOAT_EQ(m.PHASE_PERCENT(1), 100.0f);
    EXPECT_EQ(m.PHASE_COLOR(1), COLOR_VALUE(3));
    EXPECT_TRUE(m.PHASE_NAME(2).blank());
    EXPECT_EQ(g_calls.pens, 1);
    EXPECT_EQ(g_calls.data_menu, 1);
    EXPECT_FALSE(MIXTURE_CURVES_SHOWN());
    EXPECT_EQ(MIXTURE_LABEL_SCALE(), 1.0f);

    // The reflections in memory, which the labels name, are the input's, and so are those that View
    // Diffraction Data lists (it reads phase 1's file again).
    const ReflectionList run = REFLECTION_LIST;
    ASSERT_GT(run.NREFL, 0);
    GENERATE_DIFFRACTION_DATA(1);
    ASSERT_EQ(REFLECTION_LIST.NREFL, run.NREFL);
    for (int i = 1; i <= run.NREFL; ++i) EXPECT_FLOAT_EQ(REFLECTION_LIST.REFL_POSITION(i), run.REFL_POSITION(i)) << i;
    // The scratch file holds the input alone: a recomputation draws it.
    ASSERT_TRUE(READ_PHASE_RECORDS(1));
    EXPECT_EQ(PHASE_STRUCTURE.NUC, 6);   // Ti2O4
    EXPECT_FALSE(READ_PHASE_RECORDS(2));
}
