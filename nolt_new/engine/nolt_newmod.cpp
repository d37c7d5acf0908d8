/*
 * Holds the single instances of the engine's shared state, and empties the current phase both at
 * program start and on request.
 */
#include "nolt_newmod.h"

namespace nolt {

PhaseStructure PHASE_STRUCTURE;
FText<LINELEN> QEM_FIRST_LINE;
bool NAMES_REPLACED = false;
RadiationSettings RADIATION_SETTINGS;
RadiationInUse RADIATION_IN_USE;
ReflectionList REFLECTION_LIST;
PixelProfile PIXEL_PROFILE;
ProfileRequest PROFILE_REQUEST;
float INTENSITY_CUTOFF = 1.0f;
bool VIEW_ALL = false;
Mixture MIXTURE;
ProgramPaths PROGRAM_PATHS;

// Resets the phase alone: QEM_FIRST_LINE, NAMES_REPLACED and REFLECTION_LIST keep their values.
void CLEAR_PHASE_STRUCTURE() {
    PhaseStructure& p = PHASE_STRUCTURE;
    p.TITLE.clear();
    p.MINERAL_NAME.clear();
    for (int i = 1; i <= MAXHEADER; ++i) p.HEADER_LINES(i).clear();
    p.NHEADER = 0;
    p.FILE_TYPE.clear();
    common::CellBlock& c = p.CELL;
    c.GSTAR.fill(0);
    c.GMET.fill(0);
    c.CELLPAR.fill(0);
    c.LATT[0] = ' ';
    blank_fixed(c.SPGR, 10);
    c.SGAUX12A.fill(0);
    c.SGAUX12B.fill(0);
    c.SGAUX12C.fill(0);
    c.LATVEC.fill(0);
    c.SYMOP.fill(0);
    c.SGAUX9.fill(0);
    c.SGAUX3.fill(0);
    c.NLAT = 0;
    c.NSYM = 0;
    c.NSG = 0;
    // Separate from the cell block's GSTAR cleared above; PROCESS_THE_DATA has METR fill this one.
    p.GSTAR.fill(0);
    p.DETG = 0;
    p.NATOM = 0;
    for (int i = 1; i <= MAXATOMS; ++i) p.ATOM_SYMBOL(i).clear();
    p.ATOM_BXYZ.fill(0);
    p.ATOM_OCC.fill(0);
    p.ATOM_Z.fill(0);
    p.NUC = 0;
    p.UC_Z.fill(0);
    p.UC_B.fill(0);
    p.UC_OXYZ.fill(0);
}

namespace {
// The phase starts empty (blank texts, no atoms), not with the zero bytes of static storage.
struct InitialState {
    // Statics of one source file are constructed in order of definition, so this object must stay
    // below PHASE_STRUCTURE, or it would clear a phase not yet constructed.
    InitialState() { CLEAR_PHASE_STRUCTURE(); }
} initial_state;
}  // namespace

}  // namespace nolt
