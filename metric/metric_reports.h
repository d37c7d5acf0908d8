// The reports of metric.dll and the routine METRIC that writes them.
//
// METRIC(folder, 255, titles, 80, NSG, CELLPAR, SGAUX12A, SGAUX12B, SGAUX12C, SGAUX3, LATVEC, NLAT,
//        SPGR, 10, SGAUX9, LATT, 1, NATOM, NCAT, ATOM, BETA, TEMPIN, ITEMP, decimals, sort)
// Every argument is passed by reference except the four text lengths, which follow their text by
// value; 32-bit reals and integers.  ATOM is the drawing program's table of 52-byte atom records
// (name 10 characters at offset 0, bonding radius at 32, fractional x, y, z at 40); its last record
// in use, "Unit Cell ", is not an atom.  BETA holds per atom b11 b22 b33 b12 b13 b23, the first -1
// (or not above 0) when the atom has none.  The operators are rebuilt from the space-group block as
// symmetry.dll left it (SGAUX12A: reference number, origin choice, axes; SGAUX12B: the setting).
//
// The sort value is 1 (rows by length) or 2 (by atom number), plus 10 to ask for the rigid-body
// analysis.  Without the 10 the routine writes "met9.out" (bond geometry) and "met11.out"
// (displacement parameters) into the folder, with it "TLS.out".  decimals (0 to 6) is the number of
// decimals of every number written.  A report that cannot be written is not left behind in part.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "metric_core.h"
#include "space_group.h"
#include "stdcall.h"

namespace metric {

constexpr int MAXATOM = 1000;
constexpr int ATOM_RECORD_BYTES = 52;

// The largest bonding radius the reports use (angstrom), as in the drawing program's bond search:
// no bond is ten angstrom long, and a larger radius from the attribute file or a dialog would only
// make the search run over a vast box of cells.
constexpr double MAX_BONDING_RADIUS = 10.0;
// The most ligands a coordination polyhedron has.  When more lie within the bonding radius (a
// radius far beyond the first coordination shell), the nearest ones make the polyhedron and the
// report says how many were found.
constexpr size_t MAX_LIGANDS = 24;

// One atom of the asymmetric unit as the reports use it.
struct Atom {
    int number = 0;           // record number, from 1
    std::string name;         // as given, 10 characters
    Vec3 frac{};              // fractional (Cartesian ångström in molecule mode)
    double bondrad = 0;       // bonding radius in ångström, at most MAX_BONDING_RADIUS
    bool cation = false;
    bool has_tensor = false;
    float beta[6] = {};
};

// What the reports need of the arguments.
struct Structure {
    std::vector<std::string> titles;   // the filled title slots, without trailing blanks
    double cell[6] = {};
    Mat3 A = Mat3::identity();               // fractional to Cartesian (columns a, b, c)
    bool cell_ok = false;
    bool molecule = false;             // cell 1 1 1 90 90 90, space group 1: Cartesian coordinates
    std::string spgr;                  // symbol or number as text
    int nsg = 0;
    sgcore::Group group;               // operators and centring translations
    bool group_rebuilt = false;        // false: only the centring translations (and an inversion) were known
    std::vector<Atom> atoms;
    int decimals = 4;
    int sort = 2;                      // 1 by length, 2 by atom number
    bool tls = false;
};

// A neighbour of a central atom: the atom record, the position of the image and its distance.
struct Neighbour {
    int atom = 0;                      // index into Structure::atoms
    Vec3 frac{};
    double distance = 0;
};
// The neighbours of atom c within bonding reach, in the order of the sort setting: with anions in
// the structure, the anion images closer than the atom's bonding radius; without anions, every other
// atom image no farther than the larger of the two bonding radii.  Every one is listed, so this is
// for cells of ordinary size; the reports use coordination().
std::vector<Neighbour> neighbours(const Structure& s, int c);
// The same with the images of every atom in one cell computed once (all_cell_images).
std::vector<Neighbour> neighbours(const Structure& s, int c, const std::vector<std::vector<Vec3>>& images);
std::vector<std::vector<Vec3>> all_cell_images(const Structure& s);
// The ligands of atom c's coordination polyhedron: its neighbours, or the nearest MAX_LIGANDS of
// them, in the order of the sort setting; found is the number of neighbours within reach.  A cell
// far smaller than the reach puts more atom images within it than can be counted: the count then
// stops early and found is a lower bound (counted_all false).  nearest_certain is false only when
// the cell lies beyond what double precision resolves and the search for the nearest stopped too.
struct Coordination {
    std::vector<Neighbour> ligands;
    std::uint64_t found = 0;
    bool counted_all = true;
    bool nearest_certain = true;
};
Coordination coordination(const Structure& s, int c, const std::vector<std::vector<Vec3>>& images);

// The three reports as text.
std::string bond_geometry_report(const Structure& s);
std::string displacement_report(const Structure& s);
std::string tls_report(const Structure& s);

// Writes the text to the file whole; false (and no file) when it cannot be written.
bool write_report(const std::string& path, const std::string& text);

// The structure from the routine's arguments.
Structure structure_from_arguments(const char* titles, std::int32_t title_len, std::int32_t nsg,
                                   const float* cellpar, const float* sgaux12a, const float* sgaux12b,
                                   const float* latvec, std::int32_t nlat, const char* spgr, std::int32_t spgr_len,
                                   const char* latt, std::int32_t latt_len, std::int32_t natom, std::int32_t ncat,
                                   const void* atom, const float* beta, std::int32_t decimals, std::int32_t sort);

// The routine itself; the DLL's exported METRIC forwards to it.
void MV_STDCALL metric_entry(char* folder, std::int32_t folder_len, char* titles, std::int32_t title_len,
                                 std::int32_t* nsg, float* cellpar, float* sgaux12a, float* sgaux12b,
                                 float* sgaux12c, float* sgaux3, float* latvec, std::int32_t* nlat, char* spgr,
                                 std::int32_t spgr_len, float* sgaux9, char* latt, std::int32_t latt_len,
                                 std::int32_t* natom, std::int32_t* ncat, void* atom, float* beta, float* tempin,
                                 std::int32_t* itemp, std::int32_t* decimals, std::int32_t* sort);

}  // namespace metric
