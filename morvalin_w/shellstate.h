// Globals of the drawing program's shell that the structure routines read: the folders, the path of
// the per-element attribute file and the current structure limits.  The shell sets them at start-up
// and when a data set is opened; the portable routines only read them (the structure-limits commands
// also change DRAW_LIMITS).  Kept in this small header so that portable code needs nothing of the
// window layer.
#pragma once
#include "farray.h"
#include "folders.h"

namespace morvalin {

// Writable folder for settings and reports, ending with a path separator.
extern char OUTPUT_FOLDER[PATHLEN];
// Full path of atomattr.INI in the output folder (blank when there is none).
extern char ATOMATTR_FILE[PATHLEN];

// True when the settings file in the output folder could not be written; database data sets are
// then refused and the report commands grayed.
extern bool NOT_WRITABLE;
// Name of the current data set of a database file, blank padded.
extern char DATASET_TITLE[PATHLEN];

// Lower corner (x, y, z), then upper corner of the drawn region: fractional coordinates, Cartesian
// angstrom in molecule mode.
extern FArray1<float, 6> DRAW_LIMITS;

}  // namespace morvalin
