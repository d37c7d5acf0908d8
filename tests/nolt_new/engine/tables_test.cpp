// Element tables, radiation parameters, the anode table and the text helpers and messages.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "nolt_test_util.h"
#include "port.h"

using namespace nolt;
using namespace nolt_test;

// A two-letter match wins and a lone first letter is only the fallback: "Os" gives 76, while "Ox"
// matches nothing as a pair and gives 8 from its O. The fallback has limits: "FE" fails with 0
// rather than turning into fluorine.
TEST(Elements, SymbolLookup) {
    struct Case { const char* sym; int z; bool ok; } cases[] = {
        {"Fe", 26, true}, {"FE", 0, false}, {"O ", 8, true}, {"Ox", 8, true}, {"Os", 76, true},
        {"S ", 16, true}, {"Sx", 16, true}, {"Sn", 50, true}, {"Sb", 51, true}, {"Wa", 10, true},
        {"OH", 9, true},  {"D ", 99, true}, {"Cf", 98, true}, {"Qx", 0, false}, {"H ", 1, true}};
    for (auto c : cases) {
        // Both outputs start at values that contradict the expected ones, so a lookup that leaves
        // either of them unwritten fails the check.
        int z = -1;
        bool ok = !c.ok;
        ATOMICNO(c.sym, z, ok);
        EXPECT_EQ(z, c.z) << c.sym;
        EXPECT_EQ(ok, c.ok) << c.sym;
    }
}

// Compares the built-in coefficients with a reference file, then with two rows typed in here, so a
// mistake shared by the table and the file would still show up for Z 1 and 14.
TEST(Elements, FormFactorTableMatchesReferenceData) {
    std::ifstream in(std::string(MV_DATA_DIR) + "/xray_form_factors.tsv");
    ASSERT_TRUE(in);
    std::string line;
    int rows = 0;
    while (std::getline(in, line)) {
        // Data rows start with the atomic number, so blank lines and headings are skipped. The
        // cast is needed because isdigit is undefined for a negative char.
        if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0]))) continue;
        std::istringstream f(line);
        int z;
        std::string sym;
        f >> z >> sym;
        const double* c = XRAY_COEFFICIENTS(z);
        for (int k = 0; k < 9; ++k) {
            double v;
            f >> v;
            EXPECT_DOUBLE_EQ(c[k], v) << z << " " << k;
        }
        // Only the length of the file's symbol is compared, since the table may pad a one-letter
        // symbol with blanks.
        EXPECT_EQ(std::string(ELEMENT_SYMBOL(z)).substr(0, sym.size()), sym);
        ++rows;
    }
    // Without this count, a file with no usable rows would pass, because the loop above would have
    // compared nothing.
    EXPECT_EQ(rows, 98);
    // The rows the element table prints.
    const double h[9] = {0.489918, 20.6593, 0.262003, 7.74039, 0.196767, 49.5519, 0.049879, 2.20159, 0.001305};
    const double si[9] = {6.2915, 2.4386, 3.0353, 32.3337, 1.9891, 0.6785, 1.541, 81.6937, 1.1407};
    for (int k = 0; k < 9; ++k) {
        EXPECT_DOUBLE_EQ(XRAY_COEFFICIENTS(1)[k], h[k]);
        EXPECT_DOUBLE_EQ(XRAY_COEFFICIENTS(14)[k], si[k]);
    }
    // At zero angle each exponential equals 1, so the factor is the plain sum of the four
    // amplitudes and the constant. For oxygen that is 7.9994, close to its 8 electrons.
    double f = 0;
    SCATTX(6, 0.0, f);
    EXPECT_NEAR(f, 5.9992, 1e-12);
    SCATTX(8, 0.0, f);
    EXPECT_NEAR(f, 3.0485 + 2.2868 + 1.5463 + 0.867 + 0.2508, 1e-12);
}

TEST(Elements, DefaultsNeutronLengthsAndWeights) {
    EXPECT_FLOAT_EQ(BISO(6), 0.3f);
    EXPECT_FLOAT_EQ(BISO(20), 1.3f);
    EXPECT_FLOAT_EQ(BISO(74), 1.0f);
    EXPECT_FLOAT_EQ(BISO(99), 1.0f);
    double b = 0;
    SCATTN(1, b);
    EXPECT_DOUBLE_EQ(b, -3.739);
    // Z 84 is polonium, the element that raises a box per atom under neutrons in the next test.
    SCATTN(84, b);
    EXPECT_DOUBLE_EQ(b, 100.0);
    SCATTN(99, b);
    EXPECT_DOUBLE_EQ(b, 6.671);
    EXPECT_FLOAT_EQ(ATOMICWT(14), 28.0855f);
    EXPECT_FLOAT_EQ(ATOMICWT(100), 18.01528f);
    EXPECT_FLOAT_EQ(ATOMICWT(101), 17.00734f);
}

// The same three atoms are processed under X-rays and then under neutrons, which shows that the
// polonium boxes depend on the radiation and not on the atom list alone.
TEST(Elements, ScatteringNumbersAndNeutronWarnings) {
    RecordBoxes rec;
    set_phase(5, 5, 5, 90, 90, 90, {op({1, 0, 0, 0, 1, 0, 0, 0, 1})});
    add_atom("D ", 0, 0, 0);
    add_atom("Po", 0.5f, 0, 0);
    add_atom("Po", 0, 0.5f, 0);
    radiation(Radiation::XRay, "Cu", "5", "90");
    GET_SCATTERING_FACTORS();
    // Deuterium keeps its identity under X-rays and scatters them as hydrogen.
    EXPECT_EQ(PHASE_STRUCTURE.ATOM_Z(1), 99);
    double fd = 0, fh = 0;
    // A nonzero argument brings the exponential terms into play, so equality here covers more than
    // the sum of the amplitudes.
    SCATTX(99, 0.3, fd);
    SCATTX(1, 0.3, fh);
    EXPECT_EQ(fd, fh);
    EXPECT_TRUE(shown_boxes().empty());
    radiation(Radiation::Neutron, "1.5", "5", "90");
    GET_SCATTERING_FACTORS();
    EXPECT_EQ(PHASE_STRUCTURE.ATOM_Z(1), 99);
    EXPECT_EQ(PHASE_STRUCTURE.ATOM_Z(2), 84);
    ASSERT_EQ(shown_boxes().size(), 2u);   // once per Po atom
    EXPECT_EQ(shown_boxes()[0].title, "Nolt Error");
}

TEST(Elements, ProcessingFillsDefaultsAndStopsOnUnknownAtoms) {
    RecordBoxes rec;
    set_phase(5, 5, 5, 90, 90, 90, {op({1, 0, 0, 0, 1, 0, 0, 0, 1})});
    // Occupancy 0 and a B of 0.00005 both count as not given and become 1.0 and 0.7. The next
    // atom's B of 0.0002 is kept, so the cut lies between those two values.
    add_atom("Fe", 0, 0, 0, 0, 0.00005f);
    add_atom("O ", 0.5f, 0, 0, 0.5f, 0.0002f);
    add_atom("Dx", 0, 0.5f, 0);
    add_atom("Hx", 0, 0, 0.5f);
    // "Dy" is a real symbol and must stay dysprosium, although "Dx" above is reduced to deuterium
    // by its first letter.
    add_atom("Dy", 0.5f, 0.5f, 0);
    radiation(Radiation::XRay, "Cu", "5", "90");
    ASSERT_TRUE(PROCESS_THE_DATA());
    const auto& p = PHASE_STRUCTURE;
    EXPECT_FLOAT_EQ(p.ATOM_BXYZ(1, 1), 0.7f);
    EXPECT_FLOAT_EQ(p.ATOM_OCC(1), 1.0f);
    EXPECT_FLOAT_EQ(p.ATOM_BXYZ(2, 1), 0.0002f);
    EXPECT_FLOAT_EQ(p.ATOM_OCC(2), 0.5f);
    EXPECT_EQ(p.ATOM_SYMBOL(3).str(), "D");
    EXPECT_EQ(p.ATOM_Z(3), 99);   // deuterium, whatever the radiation
    EXPECT_EQ(p.ATOM_SYMBOL(4).str(), "H");
    EXPECT_EQ(p.ATOM_Z(5), 66);
    // For a cubic cell of edge 5 the metric is 25 on the diagonal, so its determinant is 25 cubed,
    // or 15625, and the reciprocal term below is 1/25 = 0.04.
    EXPECT_DOUBLE_EQ(p.DETG, 15625.0);
    EXPECT_NEAR(p.GSTAR(1, 1), 0.04, 1e-15);
    EXPECT_TRUE(shown_boxes().empty());

    add_atom("Qx", 0, 0, 0);
    EXPECT_FALSE(PROCESS_THE_DATA());
    ASSERT_EQ(shown_boxes().size(), 1u);
    EXPECT_EQ(shown_boxes()[0].text, "Program did not recognize the name of an atom");

    // The box from the unknown atom has to go first, or the count of one below would see two.
    shown_boxes().clear();
    set_phase(0, 5, 5, 90, 90, 90, {op({1, 0, 0, 0, 1, 0, 0, 0, 1})});
    add_atom("Fe", 0, 0, 0);
    EXPECT_FALSE(PROCESS_THE_DATA());   // a singular metric: nothing can be computed
    ASSERT_EQ(shown_boxes().size(), 1u);
    EXPECT_EQ(shown_boxes()[0].text, "Cell parameter problems\nUnable to compute reciprocal cell");
}

TEST(Elements, IndexSortVisitsAscendingValues) {
    std::vector<double> v = {0, 3.5, 1.25, 9.0, 1.25, -2.0, 7.5, 0.5};
    std::vector<int> idx(v.size());
    // The arrays are used from index 1, so element 0 is padding and the count passed is one less
    // than the size. The first index should be 5, where -2.0 is stored.
    INDEXX(static_cast<int>(v.size()) - 1, v.data(), idx.data());
    // Equal neighbours are allowed because 1.25 occurs twice, and the order of its two indices is
    // left open.
    for (size_t i = 2; i < v.size(); ++i) EXPECT_LE(v[static_cast<size_t>(idx[i - 1])], v[static_cast<size_t>(idx[i])]);
    int one[2] = {0, 0};
    double single[2] = {0, 4.0};
    INDEXX(1, single, one);   // a single value needs no sort
    EXPECT_EQ(one[1], 1);
}

// "Ka1" with an anode symbol gives two lines, while "avg" gives one. The molybdenum average
// weights the first line twice: (2 * 0.7093 + 0.71359) / 3, about 0.71073. A typed number gives
// one line in either mode.
TEST(Radiation, SettingsToNumbers) {
    struct Case { Radiation kind; const char* param; const char* mode; float w1, w2; int n; Radiation type; } cases[] = {
        {Radiation::XRay, "Cu", "avg ", 1.5418380f, 0.0f, 1, Radiation::XRay},
        {Radiation::XRay, "Cu", "Ka1 ", 1.540562f, 1.54439f, 2, Radiation::XRay},
        {Radiation::XRay, "1.5406", "Ka1 ", 1.5406f, 0.0f, 1, Radiation::XRay},
        {Radiation::XRay, ".7107", "avg ", 0.7107f, 0.0f, 1, Radiation::XRay},
        {Radiation::XRay, "Fe", "Ka1 ", 1.936042f, 1.93998f, 2, Radiation::XRay},
        {Radiation::XRay, "Mo", "avg ", (2 * 0.7093f + 0.71359f) / 3, 0.0f, 1, Radiation::XRay},
        {Radiation::XRay, "Mg", "Ka1 ", 9.89f, 9.89f, 2, Radiation::XRay},
        // A symbol stored in another case (the settings check accepts it) finds its anode.
        {Radiation::XRay, "cu", "Ka1 ", 1.540562f, 1.54439f, 2, Radiation::XRay},
        {Radiation::XRay, "FE", "Ka1 ", 1.936042f, 1.93998f, 2, Radiation::XRay},
        {Radiation::Neutron, "1.5", "Ka1 ", 1.5f, 0.0f, 1, Radiation::Neutron},
        {Radiation::EnergyDispersive, "6.5", "Ka1 ", 6.5f, 0.0f, 1, Radiation::EnergyDispersive},
    };
    for (auto c : cases) {
        RADIATION_IN_USE.WAVELENGTH2 = 9;   // a typed wavelength never keeps an old second line
        radiation(c.kind, c.param, "5", "85", c.mode);
        // The stale value is planted again after the settings helper, so the check passes only if
        // the call below writes the second wavelength itself.
        RADIATION_IN_USE.WAVELENGTH2 = 9;
        GET_RADIATION_PARAMETERS();
        EXPECT_FLOAT_EQ(RADIATION_IN_USE.WAVELENGTH1, c.w1) << c.param;
        EXPECT_FLOAT_EQ(RADIATION_IN_USE.WAVELENGTH2, c.w2) << c.param;
        EXPECT_EQ(RADIATION_IN_USE.N_WAVELENGTHS, c.n) << c.param;
        EXPECT_EQ(RADIATION_IN_USE.RADIATION_TYPE, c.type);
        EXPECT_FLOAT_EQ(RADIATION_IN_USE.LEFT_LIMIT, 5.0f);
        EXPECT_FLOAT_EQ(RADIATION_IN_USE.RIGHT_LIMIT, 85.0f);
    }
}

TEST(Radiation, UnreadableTextsShowInputErrorSixAndKeepValues) {
    RecordBoxes rec;
    // Loads good copper values first, so that "keeps values" has something to be measured against.
    radiation(Radiation::XRay, "Cu", "5", "85", "Ka1 ");
    shown_boxes().clear();
    for (const char* target : {"Qq", "/1.5", "Xx"}) {
        RADIATION_SETTINGS.XRAY_TARGET_TEXT = target;
        GET_RADIATION_PARAMETERS();
        EXPECT_FLOAT_EQ(RADIATION_IN_USE.WAVELENGTH1, 1.540562f) << target;
    }
    ASSERT_EQ(shown_boxes().size(), 3u);
    EXPECT_EQ(shown_boxes()[0].text, "Error in Radiation Parameters");
    EXPECT_EQ(shown_boxes()[0].title, "Data Error");
    shown_boxes().clear();
    RADIATION_SETTINGS.XRAY_TARGET_TEXT = "Cu";
    // Only the left limit is unreadable. It keeps the earlier 5 and raises the single box, while
    // the right limit is still read as 70.
    RADIATION_SETTINGS.XRAY_LEFT_TEXT = "abc";
    RADIATION_SETTINGS.XRAY_RIGHT_TEXT = "70";
    GET_RADIATION_PARAMETERS();
    EXPECT_EQ(shown_boxes().size(), 1u);
    EXPECT_FLOAT_EQ(RADIATION_IN_USE.LEFT_LIMIT, 5.0f);
    EXPECT_FLOAT_EQ(RADIATION_IN_USE.RIGHT_LIMIT, 70.0f);
}

// Copper, molybdenum and silver lead the list and then appear again at their alphabetical places,
// so a symbol does not identify a single row.
TEST(Radiation, ComboBoxOrder) {
    AnodeRow sorted[NANODES + 1];
    SORT_ELEMENTS(sorted);
    std::string order;
    // The symbol is read as exactly three characters and trimmed, which does not rely on a
    // terminating zero.
    for (int i = 1; i <= NANODES; ++i) order += std::string(rtrim(std::string_view(sorted[i].symbol, 3))) + ",";
    EXPECT_EQ(order,
              "Cu,Mo,Ag,Ac,Ag,Al,Ar,As,At,Au,B,Ba,Be,Bi,Br,C,Ca,Cd,Ce,Cl,Co,Cr,Cs,Cu,Dy,Er,Eu,F,Fe,Fr,Ga,Gd,Ge,Hf,"
              "Hg,Ho,I,In,Ir,K,Kr,La,Li,Lu,Mg,Mn,Mo,N,Na,Nb,Nd,Ne,Ni,O,Os,P,Pa,Pb,Pd,Pm,Po,Pr,Pt,Ra,Rb,Re,Rh,Rn,Ru,S,"
              "Sb,Sc,Se,Si,Sm,Sn,Sr,Ta,Tb,Tc,Te,Th,Ti,Tl,Tm,U,V,W,Xe,Y,Yb,Zn,Zr,");
    // Each symbol keeps its own wavelengths.
    for (int i = 4; i <= NANODES; ++i)
        if (std::string_view(sorted[i].symbol, 2) == "Fe") EXPECT_EQ(std::string_view(sorted[i].ka1, 8), "1.936042");
}

TEST(Text, LengthsWordsAndCase) {
    // The length runs to the last character that is neither blank nor tab, so text of blanks alone
    // has length 0.
    EXPECT_EQ(GET_LEN("end       ", 10), 3);
    EXPECT_EQ(GET_LEN("end\t      ", 10), 3);
    EXPECT_EQ(GET_LEN("          ", 10), 0);
    const char* cell = "  4.9 4.9 5.4 90 90 120 P3221      ";
    EXPECT_EQ(GET_NUMBER_OF_CHARACTER_STRINGS(cell, static_cast<int>(std::strlen(cell))), 7);
    EXPECT_EQ(GET_NUMBER_OF_CHARACTER_STRINGS("        ", 8), 0);
    // The conversion works in place and needs a writable array. The 14 characters passed leave out
    // the terminator.
    char t[] = "Quartz SiO2   ";
    CONVERT_TO_LOWER_CASE(t, 14);
    EXPECT_STREQ(t, "quartz sio2   ");
}

TEST(Text, NumberedMessagesAndInputErrors) {
    RecordBoxes rec;
    MESSAGE(3);
    MESSAGE(34);
    MESSAGE(27);
    ASSERT_EQ(shown_boxes().size(), 3u);
    EXPECT_EQ(shown_boxes()[0].text, "Read a blank line, ! read a line with \"end\" or \"stop\"");
    EXPECT_EQ(shown_boxes()[1].text, "Not a valid data file");
    EXPECT_EQ(shown_boxes()[2].text, "Cell parameter problems\nUnable to compute reciprocal cell");
    EXPECT_EQ(shown_boxes()[0].title, "Nolt Error");
    EXPECT_EQ(MESSAGE_TABLE_TEXT(11), "");
    shown_boxes().clear();
    MESG_DISPLAY(nullptr, 13);
    ASSERT_EQ(shown_boxes().size(), 1u);
    EXPECT_EQ(shown_boxes()[0].text, "Last available phase - cannot be deleted");
    EXPECT_EQ(shown_boxes()[0].title, "Access Violation Error");
    // Error 17 is also the code the profile dialog's check returns for a bad step.
    EXPECT_STREQ(INPUT_ERROR_TABLE(17).text, "Error in X increment value");
    {
        // The counting handler replaces the recorder only within this block. Both message routes
        // must go through the installed handler to bring its count to 2.
        common::CountingBoxes quiet;
        common::ScopedInstall quiet_boxes(common::SET_BOX_HANDLER, &quiet);
        MESSAGE(2);
        MESG_DISPLAY(nullptr, 6);
        EXPECT_EQ(quiet.count, 2);
    }
    EXPECT_EQ(shown_boxes().size(), 1u);   // nothing reached the recorder while quiet
}
