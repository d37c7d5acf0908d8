// Structure limits: the box of the crystal, in fractional coordinates (Cartesian in molecule mode),
// whose atoms are drawn.  Each command sets DRAW_LIMITS, generates the drawn atoms again, shows
// every drawn atom (clearing the hide steps and the pick history), hides what its kind hides, and
// redraws.
#pragma once
#include <string>
#include <string_view>

#include "farray.h"

namespace morvalin {

// Lower corner (x, y, z), then upper corner of the drawn region: fractional coordinates, Cartesian
// angstrom in molecule mode (one unit cell when the program is loaded).
extern FArray1<float, 6> DRAW_LIMITS;

// Generates the drawn atoms for the limits lim (six reals: lower a, b, c, upper a, b, c) and
// appends the cell corners.  When the drawn-atom table is too small the limits are reset to one
// cell (the whole molecule in molecule mode), message 7 tells the user, and the atoms made before
// the stop stay.
void ADDATOMS(float* lim);

// One unit cell (the whole molecule in molecule mode).
void ALTER_LIMITS0();
// v whole cells beyond the unit cell on every side.
void LIMITS_BY_LATTICE(float v);
// A sphere of radius |v| angstrom about the view centre: the box of cells that holds it, and every
// drawn atom outside the sphere hidden.
void LIMITS_BY_CENTER(float v);
// A cylinder of radius |v| a about the c axis, seen down c from the centre (0, 0, 1/2): limits
// -|v| .. |v| in a and b, 0 .. 1 in c, and every drawn atom outside the cylinder hidden.
void LIMITS_BY_ORIGIN(float v);
// One range p .. q (either order) for a, b and c.
void LIMITS_RANGE(float p, float q);
// The unit cell widened by |x[k]| on both sides in direction k.
void LIMITS_WIDEN(const float x[3]);
// Each limit separately: v holds lower a, upper a, lower b, upper b, lower c, upper c; the smaller
// of each pair becomes the lower limit.
void LIMITS_EACH(const float v[6]);

// A number as the limits dialogs show it: 8 wide with 2 decimals, left-justified.
std::string LIMIT_TEXT(float v);
// Reads a typed number (the first value of the text); false when there is none.
bool READ_LIMIT(std::string_view text, float& v);

// Box of the error shown by the limits commands that a molecule has no use for.
constexpr const char* NOT_FOR_MOLECULES = "This function is not for molecules.";

}  // namespace morvalin
