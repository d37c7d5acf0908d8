// The mixture record's single-phase bookkeeping: clearing the phases when a new single file
// replaces a mixture, and the phase scratch file that keeps the structure of every phase while only
// one structure lives in PHASE_STRUCTURE.  Portable.
#pragma once
#include <cstdio>

namespace nolt {

// Blank names and paths, zero percentages, hidden curves and black colours for phases 1 to NPHASE,
// then the plot pens are made again (CREATEPENS).  NPHASE itself is left to the caller.
void REMOVE_MIXTURE_DETAILS();

// Stores the current structure as phase NPHASE in the phase scratch file (a new file when NPHASE is
// 1 or less) and sets PHASE_VOLUME and PHASE_MASS of that phase.
void SAVE_STRUCTURAL_VALUES();

// The scratch file (null before the first phase); closed, and so deleted, when the frame window is
// destroyed.
std::FILE* PHASE_SCRATCH_FILE();
void CLOSE_PHASE_SCRATCH_FILE();
// Reads phase k's records back into PHASE_STRUCTURE (GSTAR, NUC, the unit-cell atoms, DETG); the
// phases before it are skipped.  False when the file does not hold that phase.
bool READ_PHASE_RECORDS(int k);

// Reads phase p's data file again and computes its reflections and pixel profile, so that the
// listings show that phase.  The pattern is not marked stale and the scratch file is not changed.
// A file that cannot be opened shows input error 12, one that cannot be read its numbered message.
void GENERATE_DIFFRACTION_DATA(int p);

}  // namespace nolt
