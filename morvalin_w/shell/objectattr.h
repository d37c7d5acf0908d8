// The Object Attributes dialog's logic: the lighting of spheres or polyhedra edited on a working
// copy through five track bars (ambient, diffuse and specular light, shine, sphere resolution),
// stored by OK and dropped by Cancel.  The dialog procedure (Windows) moves the track-bar positions
// in and out.  The rule that turns the resolution into sphere slices is NOOFSLICES (objects.h).
#pragma once
#include <string>

namespace morvalin {

// The working copy of the edited kind's four vectors (diffuse, material specular, light specular,
// ambient) and its shininess; what OK stores, per kind (0 spheres, 1 polyhedra); the resolution
// when the dialog opened.
extern float OBJECT_WORK[4][4];
extern int SHINE_WORK;
struct ObjectPending {
    float material[4][4];
    int shine;
};
extern ObjectPending OBJECT_PENDING[2];
extern int OBJECT_SAVED_SLICES;
// The polyhedra's shininess the dialog stores: no key in the parameter file, not used by the
// drawing (128 when the program is loaded).
extern int POLY_SHINE;

// The vector that the Specular track bar edits: the light specular vector, which the parameter
// file keeps, so that a specular change survives a restart.
constexpr int OBJECT_SPECULAR_VECTOR = 2;

// Track bars in the order ambient, diffuse, specular, shine, resolution.
constexpr int OBJECT_TRACK_BARS = 5;
struct ObjectDialogView {
    std::string caption;
    int position[OBJECT_TRACK_BARS];
    bool specular_and_shine_enabled;   // false for polyhedra
    bool resolution_enabled;           // false for polyhedra
};

// Opening for OBJECT_KIND (1 spheres, 3 polyhedra, anything else: nothing loaded): loads the
// working copy and the pending set, keeps the resolution, and says what the track bars show.
ObjectDialogView INITIALIZEOBJECTS();
// A move of any track bar: every position is read into the working copy and the pending set; the
// resolution takes effect at once.
void UPDATE_PROGRESSBAR(const int position[OBJECT_TRACK_BARS]);
// OK: the pending set of the edited kind becomes its material; the parameter file is rewritten.
// The caller redraws.
void OBJECT_DIALOG_OK();
// Cancel: the resolution goes back; nothing else was stored.
void OBJECT_DIALOG_CANCEL();

}  // namespace morvalin
