// Picking atoms and polyhedra with the mouse, the distance and angle read-outs of the last picks,
// and the hide steps Cut and Crop of a screen rectangle.
#pragma once
#include <string>

namespace morvalin {

// World position (view x, y) of the last pick; the re-centring at the clicked point uses it.
extern float MOUSE_WX, MOUSE_WY;

// Picks the front-most visible atom or polyhedron under MOUSE_PX, MOUSE_PY.  label (10 characters,
// blank padded) gets the name of the picked type, type its ATOM index, kind 1 (sphere or
// ellipsoid) or 3 (polyhedron), atom the drawn atom; all 0 and label blank when nothing is hit.
// Writes the atom text into status part 0 and a distance or angle into part 1, and keeps the pick
// history PICKED.
void IDATOM(char* label, int& type, int& kind, int& atom);

// Angle at p1 between p2 and p3 in degrees; 1000 when either arm is shorter than 0.0001.
void CARTANGLE(const float* p1, const float* p2, const float* p3, float& angle);

// Hides the visible drawn atoms inside (cut) or outside (crop) the rectangle of the two world
// corners as one new hide step.  A rectangle that hides nothing makes no step.
void BOXATOM(bool cut, float x1, float y1, float x2, float y2);

// The status texts of a pick: the atom text of drawn atom a, the separation of two drawn atoms and
// the angle at the first of three.
std::string PICK_ATOM_TEXT(int a);
std::string SEPARATION_TEXT(int a, int b);
std::string ANGLE_TEXT(int vertex, int first, int last);

// Empties the pick history, so that the next pick reports an atom, not a distance.
void CLEAR_PICKS();

}  // namespace morvalin
