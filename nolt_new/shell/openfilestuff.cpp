#include "openfilestuff.h"

#include <cstring>

#include "char.h"
#include "diffraction_data.h"
#include "filenames.h"
#include "feedback_boxes.h"
#include "file_titles.h"
#include "frame_state.h"
#include "handle_data.h"
#include "mixture.h"
#include "nolt_newmod.h"
#include "nolt_settings.h"
#include "read_data_file.h"
#include "read_qem.h"
#include "recent_files.h"
#include "typed_text.h"

namespace nolt {

namespace {

ProgramPaths& P = PROGRAM_PATHS;

bool asks_dialog(OpenMode mode) { return mode == OpenMode::Dialog || mode == OpenMode::AddPhase; }

// The recent entry (1 to NRECENT) a mode opens; 0 for the other modes.
int recent_entry(OpenMode mode) {
    const int k = static_cast<int>(mode);
    return k >= static_cast<int>(OpenMode::Recent1) && k <= static_cast<int>(OpenMode::Recent5) ? k : 0;
}

// Step 1: the path the mode names.  False when no file is to be opened: the mixture is full, the
// dialog was cancelled (FILE_CHOSEN as it was before) or the mode names no source.
bool choose_path(OpenMode mode, FText<PATHLEN>& path) {
    const bool chosen_before = FILE_CHOSEN;
    FILE_CHOSEN = true;
    if (mode == OpenMode::AddPhase && MIXTURE.NPHASE >= MAXPHASE) {
        // The mixture holds ten phases at most: no file is asked for.
        FILE_CHOSEN = false;
        TEXT_MESSAGE(TEN_PHASES_TEXT, "Mixtures");
        return false;
    }
    if (asks_dialog(mode)) {
        FRAME_PORT().set_open_item_enabled(false);
        FRAME_PORT().choose_data_file();
        FRAME_PORT().set_open_item_enabled(true);
        if (!FILE_CHOSEN) {
            FILE_CHOSEN = chosen_before;
            return false;
        }
        const char* d = P.DIALOG_FILE.data();
        path = std::string_view(d, strnlen(d, PATHLEN));
        return true;
    }
    if (mode == OpenMode::CommandLine) {
        path = WORK_TEXT.view();
        return true;
    }
    if (const int k = recent_entry(mode)) {
        path = P.RECENT_FILES(k).trim();
        return true;
    }
    return false;
}

// Step 2: a path that names no file is reported, and a recent entry that names none leaves the
// list and the menu.
bool file_found(OpenMode mode, const FText<PATHLEN>& path) {
    if (FILE_EXISTS(path.trim())) return true;
    if (const int k = recent_entry(mode)) {
        REMOVE_RECENT_ENTRY(k);
        FRAME_PORT().update_recent_menu();
    }
    FILE_CHOSEN = false;
    TEXT_MESSAGE(path.trim(), "Nolt error: file not found");
    return false;
}

// Step 3: the cleaned path goes to the head of the recent list, and is the file from here on.
std::string take_into_recent_list(const FText<PATHLEN>& chosen) {
    PROCESSFILENAME(chosen.data(), PATHLEN);
    const FText<PATHLEN> cleaned = WORK_TEXT;
    ADJUST_LASTFILENAMES(cleaned.data(), PATHLEN);
    return P.RECENT_FILES(1).str();
}

// Step 4: the file read into PHASE_STRUCTURE by the reader its extension names.  False when it
// could not be opened or read (each reported); the mineral name is then in lower case and FILE_TYPE
// set.
bool read_structure(const std::string& file) {
    DataFile data;
    if (!data.open(file)) {
        MESSAGE(1);
        return false;
    }
    const std::string ext = FILE_EXTENSION(file);
    int result = 0;
    if (ext == ".nlt") {
        READ_THE_DATA_FILE(data, result);
    } else if (ext == ".qem") {
        READ_THE_QEM_FILES(data, result);
    } else {
        data.close();
        TEXT_MESSAGE("Invalid Data File", "Nolt Error");
        return false;
    }
    data.close();
    if (result != 0) {
        // A positive result is a message for the caller to show; a negative one was shown already.
        if (result > 0) MESSAGE(result);
        return false;
    }
    PhaseStructure& ph = PHASE_STRUCTURE;
    CONVERT_TO_LOWER_CASE(ph.MINERAL_NAME.data(), LINELEN);
    ph.FILE_TYPE = ext == ".nlt" ? "nlt" : "qem";
    return true;
}

// The structure in memory, read from `file`, as the single phase: it replaces a mixture (whose
// details are removed and whose pens are made again) and the Edit menu's data-file items become
// plain.
void record_single_phase(const std::string& file) {
    const PhaseStructure& ph = PHASE_STRUCTURE;
    Mixture& m = MIXTURE;
    if (m.NPHASE > 0) {
        m.SINGLE_FILE_OPENED = true;
        REMOVE_MIXTURE_DETAILS();
        m.NPHASE = 1;
    }
    m.PHASE_NAME(1) = ph.MINERAL_NAME.view().substr(0, 50);
    m.NPHASE = 1;
    FRAME_PORT().update_data_files_menu();
    m.PHASE_PERCENT(1) = 100.0f;
    m.PHASE_SHOWN(1) = true;
    m.PHASE_PATH(1) = file;
    m.PHASE_COLOR(1) = COLOR_VALUE(3);
    m.SINGLE_FILE_OPENED = false;
    m.PHASE_FILE_TYPE(1) = ph.FILE_TYPE.view();
}

// Step 5: the phase records.  A file added to a mixture becomes its next phase; any other file
// replaces the mixture as its single phase.  False when the mixture has no room for another phase.
bool record_phase(OpenMode mode, const std::string& file) {
    const PhaseStructure& ph = PHASE_STRUCTURE;
    Mixture& m = MIXTURE;
    if (mode != OpenMode::AddPhase || m.NPHASE < 1) {
        record_single_phase(file);
        return true;
    }
    if (m.NPHASE >= MAXPHASE) return false;   // no eleventh phase is ever stored
    m.NPHASE += 1;
    int n = m.NPHASE;
    m.PHASE_NAME(n) = ph.MINERAL_NAME.view().substr(0, 50);
    m.PHASE_SHOWN(n) = true;
    m.PHASE_PATH(n) = file;
    m.PHASE_PERCENT(n) = 100.0f;
    PATTERN_STALE = true;
    ASSIGN_COLORS();
    m.PHASE_FILE_TYPE(n) = ph.FILE_TYPE.view();
    return true;
}

// Step 6: the structure completed and stored as the current phase.  A structure whose elements
// cannot all be named is abandoned: it would be computed from atoms without scattering factors.
bool store_phase(OpenMode mode) {
    if (!PROCESS_THE_DATA()) {
        // An added phase that cannot be computed is not kept: the scratch file holds no structure
        // for it, and the mixture must count exactly the phases stored there.
        Mixture& m = MIXTURE;
        if (mode == OpenMode::AddPhase && m.NPHASE > 1) m.NPHASE -= 1;
        return false;
    }
    SAVE_STRUCTURAL_VALUES();
    PATTERN_STALE = true;
    return true;
}

// Step 7: the file is the current one: the bitmap dialog's base name, the window title and
// DATA_FILE_NAME follow it.
void make_current(OpenMode mode, const std::string& file) {
    P.RECENT_OPENED_FILE.clear();
    if (recent_entry(mode)) P.RECENT_OPENED_FILE = file;
    FRAME_PORT().set_frame_title(DATA_FILE_TITLE());
    P.DATA_FILE_NAME = file;
}

}  // namespace

void PROCESS_FILE_LIST_AS_CURRENT() {
    const std::string last = PROCESS_FILE_LIST(PLOT_GEOMETRY.PLOT_WIDTH);
    if (last.empty()) return;
    // The input is the current file as if it had been opened, except that the run has computed it
    // already and named it in the window title and DATA_FILE_NAME.
    CONVERT_TO_LOWER_CASE(PHASE_STRUCTURE.MINERAL_NAME.data(), LINELEN);
    record_single_phase(last);
    FRAME_PORT().enable_profile_item();
    SAVE_STRUCTURAL_VALUES();
}

void GETFILENAME(OpenMode mode) {
    FText<PATHLEN> path;
    if (!choose_path(mode, path) || !file_found(mode, path)) return;
    const std::string file = take_into_recent_list(path);
    if (!read_structure(file) || !record_phase(mode, file)) return;
    FRAME_PORT().enable_profile_item();
    if (!store_phase(mode)) return;
    make_current(mode, file);
}

}  // namespace nolt
