// The view model of the drawing program: how fractional coordinates of the drawn atoms become view
// coordinates (x right, y up, z towards the viewer, in angstrom) and which box of view space the
// orthographic projection shows.  Matrices are column-major float arrays as in matrix.h: 3x3
// matrices of 9 values, 3x4 transforms [R | t] of 12 values.
//
// Also here: the lattice directions that match the current view (FINDZONE, FINDFACE,
// FINDLATTICEPLANE), which the status bar shows after every redraw.
#pragma once
#include "gw_graphicslib.h"   // XMIN .. YMAX, the world box
#include "shellstate.h"       // DRAW_LIMITS, the display limits

namespace morvalin {

extern float CENTRE[3];     // view centre, fractional (Cartesian in molecule mode)
extern float MOLCENT[3];    // molecule mode: mean of the drawn atoms
extern float PENDROT[9];    // pending rotation, folded in at the next rotating redraw
extern float ACCROT[12];    // accumulated rotation [R | 0]
extern float CENTRT[12];    // [CARTM | -CARTM.CENTRE]
extern float VIEWT[12];     // ACCROT after CENTRT: fractional to view
extern float VCENTRE[3];    // the view centre in view space (the origin after a recompute)
extern float ZOOM;          // factor on the world width
extern float WORLD_W, WORLD_H;
extern int VIEW_KIND;       // last oriented view: 2 zone, 3 face pole, 4 lattice plane
extern int PICKED[3];       // the last three picked drawn atoms, newest first

// A molecule whose atoms all lie at one point (one atom, for example) still gets this base world
// width, so that the projection stays valid and Magnify and Shrink have something to scale.
constexpr float MIN_MOLECULE_WIDTH = 3.0f * 3.4641016f;

void TCENTER(const float* centre, const float* cartm, float* centrt);
void MAKEROTM(float* accrot, float* pendrot);
void D_TO_C();
void LAYOUT(float zmin, float zmax);
float SET_SEEMAG_4_MOLECULES();
void USERHOME();
void ALIGNCELL(float* R, const float* cartm, const float* cell);
void GCART(float x, float y, float z, float length, float angle, float* R);
void CHECKPERS(const float* cell, float& pers);
float PERSRAD(float r, float zref, float z, float pers);

// Puts the view at its state for a newly opened data set (centre, no rotation, zoom 1, the user home
// applied to CARTM, nothing hidden or picked).
void RESET_VIEW_FOR_NEW_DATASET();

void FINDZONE(int uvw[3]);
void FINDFACE(int hkl[3]);
void FINDLATTICEPLANE(int hkl[3]);
// The integer indices best matching the direction d (largest component scaled to 1, smallest
// multiplier up to 1000 that brings all three within 0.001 of integers).
void NEAREST_INDICES(const float d[3], int out[3]);

}  // namespace morvalin
