// Coordination polyhedra: the shape codes of the polyhedron display mode (SWITCHPOLY) and the faces
// of the polyhedron of one drawn cation, the convex hull of its bonded neighbours (POLYDET).
//
// POLYFACES gives the same faces as POLYDET but keeps them per drawn atom and builds them again only
// when what they are built from changes (the atom's bond list, the positions of its partners or the
// cell basis), so a redraw does not repeat the hull construction of every polyhedron.
#pragma once
#include <cstdint>

#include "farray.h"

namespace morvalin {

constexpr int MAXFACES = 50;
constexpr int MAXCORNERS = 25;
using FaceTable = FArray2<std::int32_t, MAXFACES, MAXCORNERS>;   // FACES(f, c): drawn atom of corner c

// True when the structure has anion types (atom types after the cations besides the pseudo-atom):
// only then can cations be drawn as coordination polyhedra.
bool STRUCTURE_HAS_ANIONS();
void SWITCHPOLY(int& no_anions);
void POLYDET(int atom, FaceTable& faces, int& nfaces, int& error);
void POLYFACES(int atom, FaceTable& faces, int& nfaces, int& error);
void POLY_CACHE_CLEAR();

// The steps of POLYDET.  Corner numbers are 1-based positions in the atom's bond slots; the corner
// list is 0-terminated; a row of the plane table is (corner number, u, v).
using Corners = float[MAXCORNERS][3];
using PlaneTable = float[MAXCORNERS][3];
void PUT_POLYGON_CORNERS_INTO_CARTESIAN(int n, int atom, Corners& C);
void IJK_MAKE_A_FACE(int n, const Corners& C, int I, int J, int K, bool& found, int& nc, int list[MAXCORNERS + 1],
                     PlaneTable& plane);
void THROW_OUT_INTERIOR_POINTS(int& nc, int list[MAXCORNERS + 1], PlaneTable& plane);
void IS_FACE_UNIQUE(int nc, int list[MAXCORNERS + 1], int& count, FaceTable& faces, PlaneTable& plane);
void PUT_CORNERS_INTO_CCW_ORDER(PlaneTable& plane, int list[MAXCORNERS + 1]);

}  // namespace morvalin
