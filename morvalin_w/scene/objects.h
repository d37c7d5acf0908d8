// Drawing primitives of the scene (spheres, cylinders, polyhedron faces and outlines), the lighting
// and material state set before each kind of object, the displacement ellipsoids, and the number of
// slices of a sphere.  All drawing goes through the graphics module (gw_graphicslib.h).
#pragma once
#include "vrekpoly.h"

namespace morvalin {

extern bool BORDER_PASS;   // false while polyhedron faces are drawn, true while their outlines are

int NOOFSLICES(float r);

void SETIMAGEATTRIBUTES();
void SETIMAGEATTRIBUTESSPHERES();
void SETIMAGEATTRIBUTESPOLYGONS();

void DRAWSPHERE(float x, float y, float z, float r, const float colour[3]);
void DRAWCYLINDER(const float p1[3], const float p2[3], float r, const float colour[3]);
void DRAWPOLYHEDRON(const float corners[][3], int n, const float colour[3], float nx, float ny, float nz);
void DRAWPOLYHEDRONBORDER(const float corners[][3], int n, const float colour[3], float nx, float ny, float nz);
// Faces of the polyhedron of drawn atom `atom` of type t; with hit = 1 on entry, the hit test of
// MOUSE_PX, MOUSE_PY instead (hit stays 1 when a face contains it, else 0).
void DRAWPOLY(int atom, int t, int nfaces, const FaceTable& faces, int& hit);
void DRAWPOLYBORDER(int atom, int t, int nfaces, const FaceTable& faces, int& hit);

// Principal radii and view-space axes of the probability ellipsoid of drawn atom k (radii already
// scaled by |PROBFC|); false when the atom has no positive-definite tensor.
bool ELLIPSOID_AXES(int k, float r[3], float axes[9]);
void DRAWELLIPSOID(int t, int k, float x, float y, float z, const float colour[3], int& failed);

}  // namespace morvalin
