// The batch run over filelist.txt: result files, the error list, and no box waiting for a person.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "diffraction_data.h"
#include "nolt_test_util.h"
#include "temp_folder.h"

using namespace nolt;
using namespace nolt_test;
namespace fs = std::filesystem;

namespace {

void write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}
std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
std::vector<std::string> titles;
struct TitleRecorder : TitleSetter {
    void set_title(const std::string& t) override { titles.push_back(t); }
} record_title;

const char* QUARTZ =
    "Quartz\nSiO2, low quartz\n4.9134 4.9134 5.4052 90 90 120 P3_221\n"
    "atom      x      y      z   Biso\n"
    "Si1  0.4697      0    2/3    0.5\n"
    "O1   0.4135 0.2669 0.7857    1.0\n";
const char* HALITE =
    "Halite\n5.6402 5.6402 5.6402 90 90 90 Fm-3m\natom   x   y   z\nNa1    0   0   0\nCl1  0.5 0.5 0.5\n";
const char* CORUNDUM =
    "Corundum\n4.7589 4.7589 12.991 90 90 120 R-3c\natom      x      y      z\n"
    "Al1       0      0 0.3523\nO1   0.3064      0   0.25\n";
const char* NAMES = "Odd labels\n4 4 4 90 90 90 Pm-3m\natom   x   y   z\nFe1    0   0   0\nXx1  0.5 0.5 0.5\n";
const char* BROKEN = "No cell here\njust text\n";

}  // namespace

TEST(Batch, ListedFilesAreComputedAndFailuresListed) {
    BindSymmetry bind;
    RecordBoxes rec;
    const testsupport::TempFolder temp("nolt_batch");
    const fs::path dir = fs::path(temp.path()).parent_path();
    write(dir / "qem_data" / "quartz.qem", QUARTZ);
    write(dir / "qem_data" / "halite.qem", HALITE);
    write(dir / "qem_data" / "sub" / "corundum.qem", CORUNDUM);
    write(dir / "qem_data" / "names.qem", NAMES);
    write(dir / "qem_data" / "broken.qem", BROKEN);
    write(dir / "filelist.txt", "quartz.qem\n  halite.qem\n  missing.qem\n\nbroken.qem\nsub\\corundum.qem\nnames.qem\n");
    fs::create_directories(dir / "output");
    PROGRAM_PATHS.PROGRAM_FOLDER = dir.string() + PATH_SEPARATOR;
    radiation(Radiation::XRay, "Cu", "5", "90");
    INTENSITY_CUTOFF = 5.0f;
    VIEW_ALL = true;   // cleared by a cut-off that is not 0
    titles.clear();

    SET_TITLE_SETTER(&record_title);
    const std::string last = PROCESS_FILE_LIST(500);
    SET_TITLE_SETTER(nullptr);

    EXPECT_TRUE(shown_boxes().empty());   // the replaced label's box was suppressed
    // The failed names as their lines read: leading blanks kept, the blank line listed blank.
    EXPECT_EQ(slurp(dir / "errorlist.txt"), "  missing.qem\n\nbroken.qem\nnames.qem\n");
    for (const char* name : {"quartz.d", "halite.d", "corundum.d", "names.d"}) EXPECT_TRUE(fs::exists(dir / "output" / name)) << name;
    EXPECT_FALSE(fs::exists(dir / "output" / "broken.d"));
    EXPECT_FALSE(fs::exists(dir / "output" / "missing.d"));
    EXPECT_FALSE(VIEW_ALL);

    std::string quartz = slurp(dir / "output" / "quartz.d");
    EXPECT_EQ(quartz.rfind("      Quartz\n      SiO2, low quartz\n\n      CELL PARAMETERS:", 0), 0u);
    EXPECT_NE(quartz.find("The INTENSITY cut off value is   5.00"), std::string::npos);
    // 100 of quartz (the independent reference gives 19.87), and the strongest line, 101 and 011:
    // not equivalent, of the same d, so their intensities add to 100 in the normalisation.
    EXPECT_NE(quartz.find("                20.88         19.89        4.2551    1   0   0\n"
                          "                26.66         69.92        3.3434    0   1   1\n"
                          "                26.66         30.08        3.3434    1   0   1\n"),
              std::string::npos)
        << quartz;
    // Only rows of intensity 5 or more: every row's intensity column reads at least 5.
    std::istringstream rows(quartz.substr(quartz.find("2-THETA")));
    std::string line;
    std::getline(rows, line);
    int n = 0;
    while (std::getline(rows, line) && line[0] != '=') {
        EXPECT_GE(std::stod(line.substr(21, 14)), 5.0) << line;
        ++n;
    }
    EXPECT_GT(n, 5);
    EXPECT_NE(slurp(dir / "output" / "halite.d").find("SPACE GROUP: Fm-3m"), std::string::npos);

    // The last input is the current structure and data file.
    EXPECT_EQ(PHASE_STRUCTURE.MINERAL_NAME.str(), "Odd labels");
    EXPECT_EQ(PROGRAM_PATHS.DATA_FILE_NAME.str(), (dir / "qem_data" / "names.qem").string());
    EXPECT_EQ(last, PROGRAM_PATHS.DATA_FILE_NAME.str());
    ASSERT_EQ(titles.size(), 7u);
    EXPECT_EQ(titles[0], "NOLT-" + (dir / "qem_data" / "quartz.qem").string());

    // An input that cannot be read after the last one computed leaves the structure in memory that
    // of the input whose reflections are there, not the part of the unreadable file read.
    write(dir / "filelist.txt", "quartz.qem\nbroken.qem\n");
    EXPECT_EQ(PROCESS_FILE_LIST(500), (dir / "qem_data" / "quartz.qem").string());
    EXPECT_EQ(PHASE_STRUCTURE.MINERAL_NAME.str(), "Quartz");

    // Without filelist.txt only an empty error list is written, and nothing is computed.
    fs::remove(dir / "filelist.txt");
    EXPECT_EQ(PROCESS_FILE_LIST(500), "");
    EXPECT_EQ(slurp(dir / "errorlist.txt"), "");
    EXPECT_EQ(PHASE_STRUCTURE.MINERAL_NAME.str(), "Quartz");
    INTENSITY_CUTOFF = 1.0f;
}
