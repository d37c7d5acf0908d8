// Hide steps of the drawn atoms: Delete Atom, Cut and Crop each hide atoms as one numbered step
// (IVIS = -HIDEGEN); Undo shows the atoms of the last step again.
#pragma once

namespace morvalin {

// Hides drawn atom d as a new step.
void DELETE_ATOM_STEP(int drawn);
// Takes back the last hide step; when none is left, every step-hidden atom is shown again.  Does
// nothing without a hide step, so atoms hidden by the structure limits (IVIS 0) stay hidden.
// Returns true when something was undone.
bool UNDO_HIDE_STEP();

}  // namespace morvalin
