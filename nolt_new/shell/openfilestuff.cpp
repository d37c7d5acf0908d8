#include "openfilestuff.h"

#include <cstring>

#include "char.h"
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

}  // namespace

void GETFILENAME(int mode) {
    bool chosen_before = FILE_CHOSEN;
    FILE_CHOSEN = true;
    FText<PATHLEN> path;
    if (mode == 6 && MIXTURE.NPHASE >= MAXPHASE) {
        // The mixture holds ten phases at most: no file is asked for.
        FILE_CHOSEN = false;
        TEXT_MESSAGE(TEN_PHASES_TEXT, "Mixtures");
        return;
    }
    if (mode == 0 || mode == 6) {
        FRAME_PORT().set_open_item_enabled(false);
        FRAME_PORT().choose_data_file();
        FRAME_PORT().set_open_item_enabled(true);
        if (!FILE_CHOSEN) {
            FILE_CHOSEN = chosen_before;
            return;
        }
        const char* d = P.DIALOG_FILE.data();
        path = std::string_view(d, strnlen(d, PATHLEN));
    } else if (mode == -1) {
        path = WORK_TEXT.view();
    } else if (mode >= 1 && mode <= NRECENT) {
        path = P.RECENT_FILES(mode).trim();
    } else {
        return;
    }

    if (!FILE_EXISTS(path.trim())) {
        if (mode >= 1 && mode <= NRECENT) {
            REMOVE_RECENT_ENTRY(mode);
            FRAME_PORT().update_recent_menu();
        }
        FILE_CHOSEN = false;
        TEXT_MESSAGE(path.trim(), "Nolt error: file not found");
        return;
    }

    PROCESSFILENAME(path.data(), PATHLEN);
    path = WORK_TEXT.view();
    ADJUST_LASTFILENAMES(path.data(), PATHLEN);
    const std::string file = P.RECENT_FILES(1).str();

    DataFile data;
    if (!data.open(file)) {
        MESSAGE(1);
        return;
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
        return;
    }
    if (result != 0) {
        // A positive result is a message for the caller to show; a negative one was shown already.
        if (result > 0) MESSAGE(result);
        data.close();
        return;
    }
    PhaseStructure& ph = PHASE_STRUCTURE;
    CONVERT_TO_LOWER_CASE(ph.MINERAL_NAME.data(), LINELEN);
    ph.FILE_TYPE = ext == ".nlt" ? "nlt" : "qem";

    Mixture& m = MIXTURE;
    std::string_view name50 = ph.MINERAL_NAME.view().substr(0, 50);
    if (m.NPHASE > 0 && mode != 6) {
        m.SINGLE_FILE_OPENED = true;
        REMOVE_MIXTURE_DETAILS();
        m.NPHASE = 1;
    }
    if (mode == 6 && m.NPHASE >= 1) {
        if (m.NPHASE >= MAXPHASE) {   // no eleventh phase is ever stored
            data.close();
            return;
        }
        m.NPHASE += 1;
        int n = m.NPHASE;
        m.PHASE_NAME(n) = name50;
        m.PHASE_SHOWN(n) = true;
        m.PHASE_PATH(n) = file;
        m.PHASE_PERCENT(n) = 100.0f;
        PATTERN_STALE = true;
        ASSIGN_COLORS();
    } else {
        m.PHASE_NAME(1) = name50;
        m.NPHASE = 1;
        FRAME_PORT().update_data_files_menu();
        m.PHASE_PERCENT(1) = 100.0f;
        m.PHASE_SHOWN(1) = true;
        m.PHASE_PATH(1) = file;
        m.PHASE_COLOR(1) = COLOR_VALUE(3);
        m.SINGLE_FILE_OPENED = false;
    }
    m.PHASE_FILE_TYPE(m.NPHASE) = ph.FILE_TYPE.view();
    data.close();
    FRAME_PORT().enable_profile_item();

    // A structure whose elements cannot all be named is abandoned: it would be computed from atoms
    // without scattering factors.
    if (!PROCESS_THE_DATA()) {
        // An added phase that cannot be computed is not kept: the scratch file holds no structure
        // for it, and the mixture must count exactly the phases stored there.
        if (mode == 6 && m.NPHASE > 1) m.NPHASE -= 1;
        return;
    }
    SAVE_STRUCTURAL_VALUES();
    PATTERN_STALE = true;

    P.RECENT_OPENED_FILE.clear();
    if (mode >= 1 && mode <= NRECENT) P.RECENT_OPENED_FILE = file;
    FRAME_PORT().set_frame_title(DATA_FILE_TITLE());
    P.DATA_FILE_NAME = file;
}

}  // namespace nolt
