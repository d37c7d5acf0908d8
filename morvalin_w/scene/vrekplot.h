// The redraw driver (VREKPLOT), the drawing of one frame of the structure (PRINTATOMS with its bonds
// and unit cell), the ellipsoid probability factor and the orientation figure.
#pragma once
#include "farray.h"
#include "tables.h"
#include "vrekpoly.h"

namespace morvalin {

using SceneCoords = FArray2<float, MAXDRAWN, 3>;
extern SceneCoords SCENE_XYZ;   // the view coordinates handed to the frame drawing
extern FaceTable FACES;         // faces of the polyhedron being drawn
extern int NFACES;

// Redraws the window: recompute by mode (0, 3, 4 and any other value: re-centre, fold the rotation,
// transform, lay out; 5: fold, transform, lay out; 6: transform, lay out; 1 and 2: nothing), draw,
// swap, show the view direction, discard the input that came in meanwhile.
void VREKPLOT(int mode);
// The part of VREKPLOT before the buffer swap: title, recompute, scene and orientation figure.
void VREKPLOT_FRAME(int mode);
// The title VREKPLOT gives the main window.
std::string MAIN_TITLE();

void PRINTATOMS(const SceneCoords& S);
void DRAW_NEW_BONDS(const SceneCoords& S, int t, int k, float& radius);
void DRAWUNITCELL(const SceneCoords& S);
void PROBABILITY(float P, float& C);
float ERFCC(float x);
void UCOF();

}  // namespace morvalin
