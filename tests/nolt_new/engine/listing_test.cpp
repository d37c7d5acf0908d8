// Reflection listings: exact layouts against hand-checked golden files.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "diffraction_data.h"
#include "nolt_test_util.h"
#include "temp_folder.h"

using namespace nolt;
using namespace nolt_test;

namespace {

// Compares the text of the two listing writers with stored golden files, from reflections and
// phase data put straight into the engine's globals, so no pattern is calculated. Each test loads
// the phase first, then the rows, the radiation and the cut-off, and then lets check run the
// writers. Those globals outlive a test, so a new case has to set whatever its listing depends on.
struct Row { float pos, intensity, d; int h, k, l; };

// Rows are 0-based while the engine's arrays start at 1. REFL_WIDTH and REFL_ORDER are sized with
// the others but get no values from the rows.
void set_rows(const std::vector<Row>& rows) {
    auto& l = REFLECTION_LIST;
    int n = static_cast<int>(rows.size());
    l.NREFL = n;
    for (auto* v : {&l.REFL_INTENSITY, &l.REFL_D, &l.REFL_POSITION, &l.REFL_WIDTH}) v->assign(n);
    for (auto* v : {&l.REFL_H, &l.REFL_K, &l.REFL_L, &l.REFL_ORDER}) v->assign(n);
    for (int i = 1; i <= n; ++i) {
        const Row& r = rows[static_cast<size_t>(i - 1)];
        l.REFL_POSITION(i) = r.pos;
        l.REFL_INTENSITY(i) = r.intensity;
        l.REFL_D(i) = r.d;
        l.REFL_H(i) = r.h;
        l.REFL_K(i) = r.k;
        l.REFL_L(i) = r.l;
    }
}

// The example phase: an .nlt title, three atoms.
void example_phase() {
    // Must come first: set_phase clears PHASE_STRUCTURE and writes its own "P 1" symbol, which
    // would wipe out the fields set below.
    set_phase(4.9134f, 4.9134f, 5.4052f, 90, 90, 120, {op({1, 0, 0, 0, 1, 0, 0, 0, 1})});
    auto& p = PHASE_STRUCTURE;
    p.TITLE = "Quartz low, test listing";
    p.FILE_TYPE = "nlt";
    set_fixed(p.CELL.SPGR, 10, "P3221");
    add_atom("Si", 0.4697f, 0, 0, 1, 0.5f);
    add_atom("O ", 0.4135f, 0.2669f, 0.1191f, 0.5f, 1.0f);
    // PROCESS_THE_DATA is not run here, so the determinant, maximum and index limits are plain
    // inputs to the listing.
    p.DETG = 12345.678;
    REFLECTION_LIST.MAX_INTENSITY = 98765.4321;
    REFLECTION_LIST.INDEX_LIMITS[0] = 5;
    REFLECTION_LIST.INDEX_LIMITS[1] = 4;
    REFLECTION_LIST.INDEX_LIMITS[2] = 12;
}

void radiation_in_use(Radiation type, float w1, float w2, int n, float left, float right) {
    // Starting from a fresh object keeps fields not set here, such as the peak width, from
    // carrying over between cases.
    RADIATION_IN_USE = RadiationInUse();
    RADIATION_IN_USE.RADIATION_TYPE = type;
    RADIATION_IN_USE.WAVELENGTH1 = w1;
    RADIATION_IN_USE.WAVELENGTH2 = w2;
    RADIATION_IN_USE.N_WAVELENGTHS = n;
    RADIATION_IN_USE.LEFT_LIMIT = left;
    RADIATION_IN_USE.RIGHT_LIMIT = right;
}

// A file that cannot be opened reads as an empty string, so a missing golden file fails against
// any non-empty listing.
std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes both listings and compares them with golden files <name>_full.txt and <name>.txt.
void check(const std::string& name, bool view_all) {
    const testsupport::TempFolder temp("nolt_listing");
    const std::filesystem::path dir = std::filesystem::path(temp.path()).parent_path();
    std::string full = (dir / "nolt1.out").string(), interval = (dir / "nolt.out").string();
    LISTING_FULL = std::fopen(full.c_str(), "w");
    LISTING = std::fopen(interval.c_str(), "w");
    WRITE_HEADER_TO_OUT(view_all);
    if (view_all) WRITE_DIFFRACTION_DATA_VIEWALL();
    else WRITE_DIFFRACTION_DATA();
    // Both files are closed before they are read back, since buffered text might otherwise be
    // absent from the comparison.
    std::fclose(LISTING_FULL);
    std::fclose(LISTING);
    LISTING_FULL = LISTING = nullptr;
    std::string golden = data_dir() + "/listing_" + name;
    // With this variable set the golden files are overwritten first, so the comparisons below
    // match the output with itself; check the new files by hand.
    if (std::getenv("NOLT_WRITE_GOLDEN")) {
        std::filesystem::copy_file(full, golden + "_full.txt", std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(interval, golden + ".txt", std::filesystem::copy_options::overwrite_existing);
    }
    EXPECT_EQ(slurp(full), slurp(golden + "_full.txt")) << name;
    EXPECT_EQ(slurp(interval), slurp(golden + ".txt")) << name;
}

const std::vector<Row> ROWS = {
    {20.86f, 22.1234f, 4.2551f, 1, 0, 0}, {26.64f, 100.0f, 3.3435f, 1, 0, 1},
    {50.14f, 13.005f, 1.8180f, 1, 1, 2},  {83.5f, 0.5f, 1.1570f, -3, 1, 2}, {88.25f, 4.0f, 1.1063f, 2, 2, 1}};

}  // namespace

TEST(Listing, OneWavelengthWithIntensities) {
    example_phase();
    set_rows(ROWS);
    radiation_in_use(Radiation::XRay, 1.541838f, 0.0f, 1, 5, 85);
    // Lies above the 0.5 of the row at 83.5 degrees; the row at 88.25 is outside the 5 to 85
    // window instead.
    INTENSITY_CUTOFF = 1.0f;
    check("xray", false);
}

TEST(Listing, KalphaPairFieldWidths) {
    example_phase();
    set_rows(ROWS);   // the largest Ka2 angle is about 88.5: five columns
    radiation_in_use(Radiation::XRay, 1.540562f, 1.54439f, 2, 5, 85);
    INTENSITY_CUTOFF = 0.0f;
    EXPECT_EQ(KA2_FIELD_WIDTH(), 5);
    check("pair", false);
    check("pair_viewall", true);
    // Small angles only: four columns.
    set_rows({{3.0f, 100.0f, 29.4f, 1, 0, 0}, {6.0f, 50.0f, 14.7f, 2, 0, 0}});
    // For d = 14.7, 2 asin(1.54439 / 29.4) is about 6.02 degrees, which fills four characters.
    EXPECT_EQ(KA2_FIELD_WIDTH(), 4);
    EXPECT_EQ(GET_FORMAT_FOR_ALPHA12(), "(11X,F6.2,' / ',F4.2,3X,F6.2,' / ',F5.2,2X,F11.4,2X,3I4)");
    EXPECT_EQ(GET_FORMAT_FOR_ALPHA12_VIEWALL(), "(11X,F6.2,' / ',F4.2,5X,F11.4,2X,3I4)");
    check("pair_small", false);
    // Wide angles: six columns; a reflection without a Ka2 line keeps its main row in nolt1.out only.
    set_rows({{100.0f, 100.0f, 1.0f, 1, 0, 0}, {118.0f, 30.0f, 0.9f, 1, 1, 0},
              {150.0f, 50.0f, 0.7961f, 2, 0, 0}, {170.0f, 10.0f, 0.772f, 2, 1, 0}});
    // For d = 0.772, 1.54439 / 1.544 exceeds 1, so no Ka2 angle exists; d = 0.7961 gives about
    // 151.85, hence six columns.
    radiation_in_use(Radiation::XRay, 1.540562f, 1.54439f, 2, 90, 175);
    EXPECT_EQ(KA2_FIELD_WIDTH(), 6);
    check("pair_wide", false);
}

TEST(Listing, DatabaseHeaderNegativeGroupEnergyAndEmptyList) {
    example_phase();
    auto& p = PHASE_STRUCTURE;
    p.FILE_TYPE = "qem";
    p.NHEADER = 2;
    p.HEADER_LINES(1) = "Corundum";
    p.HEADER_LINES(2) = "Al2O3   from a test";
    blank_fixed(p.CELL.SPGR, 10);
    p.CELL.NSG = -167;
    set_rows({});
    // For energy-dispersive data the first wavelength field holds the diffraction angle, 6.5
    // degrees. The limits are given high to low on purpose.
    radiation_in_use(Radiation::EnergyDispersive, 6.5f, 0.0f, 1, 250, 10);
    INTENSITY_CUTOFF = 5.0f;
    check("energy_empty", false);
    check("energy_empty_viewall", true);
}

TEST(Listing, CutOffAndReversedLimits) {
    example_phase();
    PHASE_STRUCTURE.CELL.LATT[0] = '*';
    PHASE_STRUCTURE.CELL.NSG = 0;
    set_rows(ROWS);
    radiation_in_use(Radiation::Neutron, 1.5f, 0.0f, 1, 80, 10);   // nolt.out lists up to 80
    // Equals the intensity of the 26.64 row exactly, so this also tests the boundary of the
    // cut-off.
    INTENSITY_CUTOFF = 100.0f;          // only the strongest
    check("neutron_cut", false);
    INTENSITY_CUTOFF = 1.0f;
}
