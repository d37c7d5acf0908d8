/*
 * Edits the material of spheres (OBJECT_KIND 1) or polyhedra (3) through pending copies.
 * INITIALIZEOBJECTS must run first: it loads the work set and the pending entry, and
 * UPDATE_PROGRESSBAR then writes the track-bar positions into both. The live materials change only
 * on OK, while PIXELS_PER_SLICE changes at once and is what Cancel has to restore.
 */
#include "objectattr.h"

#include <cmath>

#include "drawsettings.h"
#include "parameters.h"

namespace morvalin {

float OBJECT_WORK[4][4] = {};
int SHINE_WORK = 128;
ObjectPending OBJECT_PENDING[2] = {};
int OBJECT_SAVED_SLICES = 10;
int POLY_SHINE = 128;

namespace {

void copy_set(float to[4][4], const float from[4][4]) {
    for (int v = 0; v < 4; ++v)
        for (int c = 0; c < 4; ++c) to[v][c] = from[v][c];
}

// Rounds to the nearest tenth, halves away from zero: 0.25 shows as position 3, and the next
// update stores 0.3.
int tenths(float v) { return static_cast<int>(std::lround(v * 10.0f)); }

// All four components get the same value, so an update levels components that differed; the dialog
// shows only the first.
void fill(float vec[4], int position) {
    for (int c = 0; c < 4; ++c) vec[c] = static_cast<float>(position) / 10.0f;
}

// The pending entry of the kind being edited; nullptr when no kind is.
ObjectPending* edited() {
    if (OBJECT_KIND == 1) return &OBJECT_PENDING[0];
    if (OBJECT_KIND == 3) return &OBJECT_PENDING[1];
    return nullptr;
}

}  // namespace

ObjectDialogView INITIALIZEOBJECTS() {
    ObjectDialogView view{"Object Attributes", {}, true, true};
    if (OBJECT_KIND == 1) {
        copy_set(OBJECT_WORK, SPHERE_MATERIAL);
        SHINE_WORK = SPHERE_SHINE;
        copy_set(OBJECT_PENDING[0].material, SPHERE_MATERIAL);
        OBJECT_PENDING[0].shine = SPHERE_SHINE;
        view.caption = "Sphere - Object Attributes";
    } else if (OBJECT_KIND == 3) {
        copy_set(OBJECT_WORK, POLY_MATERIAL);
        SHINE_WORK = POLY_SHINE;
        copy_set(OBJECT_PENDING[1].material, POLY_MATERIAL);
        OBJECT_PENDING[1].shine = POLY_SHINE;
        view.caption = "Polyhedron - Object Attributes";
        view.specular_and_shine_enabled = false;
        view.resolution_enabled = false;
    }
    view.position[0] = tenths(OBJECT_WORK[MAT_AMBIENT][0]);
    view.position[1] = tenths(OBJECT_WORK[MAT_DIFFUSE][0]);
    view.position[2] = tenths(OBJECT_WORK[OBJECT_SPECULAR_VECTOR][0]);
    view.position[3] = SHINE_WORK;
    view.position[4] = PIXELS_PER_SLICE;
    // Taken at opening, before an update can overwrite the live value.
    OBJECT_SAVED_SLICES = PIXELS_PER_SLICE;
    return view;
}

void UPDATE_PROGRESSBAR(const int position[OBJECT_TRACK_BARS]) {
    // All five positions are read for either kind, so the bars disabled for polyhedra must still
    // carry their opening values.
    SHINE_WORK = position[3];
    PIXELS_PER_SLICE = position[4];
    fill(OBJECT_WORK[MAT_AMBIENT], position[0]);
    fill(OBJECT_WORK[MAT_DIFFUSE], position[1]);
    fill(OBJECT_WORK[OBJECT_SPECULAR_VECTOR], position[2]);
    if (ObjectPending* p = edited()) {
        copy_set(p->material, OBJECT_WORK);
        p->shine = SHINE_WORK;
    }
}

void OBJECT_DIALOG_OK() {
    if (OBJECT_KIND == 1) {
        copy_set(SPHERE_MATERIAL, OBJECT_PENDING[0].material);
        SPHERE_SHINE = OBJECT_PENDING[0].shine;
    } else if (OBJECT_KIND == 3) {
        copy_set(POLY_MATERIAL, OBJECT_PENDING[1].material);
        POLY_SHINE = OBJECT_PENDING[1].shine;
    }
    // PIXELS_PER_SLICE is already live here and needs no copying before the save.
    SETDEFAULTS();
}

void OBJECT_DIALOG_CANCEL() { PIXELS_PER_SLICE = OBJECT_SAVED_SLICES; }

}  // namespace morvalin
