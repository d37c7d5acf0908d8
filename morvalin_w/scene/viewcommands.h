// The view commands of the drawing program: rotation in fixed steps about the screen axes, zoom,
// the home view, the display switches of the Display menu, the oriented views (down a zone, down a
// face pole, onto a lattice plane) with the user home, and the light direction picked in the light
// dialog.  Each command changes the view model or a display setting, keeps the menu check marks in
// step through the main window's port, saves the settings where they persist, and redraws with the
// mode that recomputes what it changed.
//
// The dialogs themselves (zone, face pole, lattice plane, ellipsoid size, light position) are on the
// window side; what they read and what they do with it is here, so that it is checked natively.
#pragma once
#include <string>
#include <string_view>

namespace morvalin {

// Keyboard scan codes that name the rotation of ROTATION.
constexpr int KEY_UP = 72, KEY_PAGE_UP = 73, KEY_LEFT = 75, KEY_RIGHT = 77, KEY_DOWN = 80, KEY_PAGE_DOWN = 81;

// The zoom step and the visible heights (angstrom) beyond which Magnify and Shrink stop.
constexpr float ZOOM_STEP = 0.9f;
constexpr float MIN_VISIBLE_HEIGHT = 0.5f;
constexpr float MAX_VISIBLE_HEIGHT = 1000.0f;

// R := the rotation by angle degrees about a screen axis chosen by key: Right/Left (77/75) about y,
// PageUp/PageDown (73/81) about z, any other key about x; PageDown, Up and Left turn the other way.
void ROTATION(int key, float* R, float angle);

void MAGNIFY();
void SHRINK();
void ROTATE_RIGHT();
void ROTATE_LEFT();
void ROTATE_UP();
void ROTATE_DOWN();
void ROTATE_CCW();
void ROTATE_CW();
void ROTATE_RIGHT90();
void ROTATE_LEFT90();
void ROTATE_UP90();
void ROTATE_DOWN90();
void ROTATE_CCW90();
void ROTATE_CW90();
void GO_HOME();

void TOGGLE_BONDS();
void TOGGLE_UNITCELL();
// Switches the unit cell on or off together with its menu check, so that the menu always shows
// whether the cell is drawn.
void SET_UNIT_CELL_SHOWN(bool on);
void TOGGLE_SPHERE();
void TOGGLE_POLYGONS();
void TOGGLE_ELLIPSOID();
void TOGGLE_UCOF();

// Oriented views: set PENDROT (and reset ACCROT) so that the next redraw of mode 5 looks down the
// lattice direction g, down the normal of the face g, or onto the plane g seen edge-on with its
// normal pointing up.  A direction of no length changes nothing.
void ORIENTZONE(const float g[3]);
void ORIENTFACE(const float g[3]);
void ORIENTLATTICE(const float g[3]);
// Makes the current view direction the user home (no redraw).
void SET_HOME();

// The view-menu and key commands of this module by command number, for a structure on screen:
// true when the number is one of them (it has then been carried out).  The rotation commands first
// forget the picked atoms.
bool VIEW_COMMAND(int command);

// ---- What the oriented-view dialogs read and do ----------------------------------------------------

enum class OrientKind { Zone = 2, FacePole = 3, LatticePlane = 4 };

// The text an index is preset with in its edit box.
std::string INDEX_FIELD_TEXT(int value);
// Reads the three edit-box texts as typed: all blanks is 0, anything else the first number in it.
// Returns 0 when all three were read, else the number (1 to 3) of the first field that was not;
// the fields before it are stored.
int READ_INDEX_FIELDS(const std::string_view texts[3], float g[3]);
// The message of a field that could not be read: u, v, w of the zone dialog 25 to 27; h, k, l of
// the other two 22 to 24.
int INDEX_FIELD_MESSAGE(OrientKind kind, int field);
// The indices that a shortcut button stands for: button 1 (a or a*) gives (1 0 0), and so on.
void SHORTCUT_INDICES(int button, float g[3]);
// The current view as integer indices of the kind, to preset the dialog.
void CURRENT_INDICES(OrientKind kind, int v[3]);
// Orients the view by the kind's routine and redraws with mode 5.
void APPLY_ORIENTED_VIEW(OrientKind kind, const float g[3]);

// ---- Ellipsoid size --------------------------------------------------------------------------------

// The probability as the dialog shows it (10 wide with 5 decimals, left-justified).
std::string PROBABILITY_FIELD_TEXT(float prob);
// Reads the typed probability in free format, limited to 0 .. 100.  False for a text that is not
// a number.
bool READ_PROBABILITY_FIELD(std::string_view text, float& prob);
// Stores the probability, recomputes the ellipsoid scale factor, saves the settings and redraws.
void APPLY_ELLIPSOID_PROBABILITY(float prob);

// ---- Light position --------------------------------------------------------------------------------

// The picture of the light dialog: a circle of this radius about this centre, in client pixels.
constexpr int LIGHT_CIRCLE_CENTRE = 75;
constexpr int LIGHT_CIRCLE_RADIUS = 50;
// Sets the light direction from a click at client pixel (px, py) of the picture: inside the circle
// the point of the hemisphere facing the viewer seen there, just outside it the rim; a click farther
// out is ignored (false).
bool CALCULATELIGHTPOSITION(int px, int py);

}  // namespace morvalin
