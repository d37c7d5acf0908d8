// Radiation parameters, the anode table and the reflection generation with intensities.
#pragma once

namespace nolt {

constexpr int NANODES = 93;
struct AnodeRow {
    char symbol[4];     // three characters, blank padded (plus NUL)
    char ka1[11];       // ten characters, blank padded (plus NUL)
    char ka2[11];
};
extern const AnodeRow ANODE_TABLE[NANODES + 1];   // rows 1 to 93
// The anode row of a symbol written in any case: its first character is taken in upper case and its
// second in lower case ("cu" and "CU" are Cu; a one-letter symbol has a blank second character),
// compared with the symbols in table order.  Null when no row has it.  The settings check and the
// radiation parameters both look anodes up through here, so a symbol one accepts the other finds.
const AnodeRow* FIND_ANODE(char first, char second);
// The anode rows in combo-box order: rows 1 to 3 (Cu, Mo, Ag) first, then 4 to 93 by symbol.
void SORT_ELEMENTS(AnodeRow sorted[NANODES + 1]);

// Turns RADIATION_SETTINGS into RADIATION_IN_USE.  Every text that does not read shows input
// error 6 and leaves its value as it was.
void GET_RADIATION_PARAMETERS();

// How the merge finds the earlier reflection a new triple repeats: among the reflections of its own
// orbit when the operators form a group (always, with the symmetry library), or through the general
// index by d, which decides the same and serves operators of any kind.
enum class MergeSearch { ORBITS, BY_D };

// Builds REFLECTION_LIST from the current phase and the radiation settings.
void COMPUTE_THE_DIFFRACTION_PATTERN(MergeSearch search = MergeSearch::ORBITS);
// Number of distinct reflections the generation yields with these index limits.
int ESTIMATE_KOUNT(int hmax, int kmax, int lmax);

// 1 when (h, k, l) is equivalent (or Friedel-equivalent) to (hj, kj, lj) under the phase's operators.
int CHKHKL(int hj, int kj, int lj, int h, int k, int l);

}  // namespace nolt
