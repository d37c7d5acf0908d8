#include "runmetric.h"

#include <cstdio>
#include <cstring>
#include <functional>

#include "reportsettings.h"
#include "edit.h"
#include "filenames.h"
#include "fixedtext.h"
#include "folders.h"
#include "port.h"
#include "shellstate.h"
#include "tables.h"
#include "vrekfeedback.h"

namespace morvalin {

char METRIC_TITLE_BLOCK[METRIC_TITLES][METRIC_TITLE_LEN];

namespace {

common::Port<MetricBinding> metric_binding;
common::Port<ReportOpener> report_opener;

void fill_title_block() {
    // Slots beyond the title lines of this data set are blanked, so that no title of an earlier
    // structure reaches the report.
    for (int i = 0; i < METRIC_TITLES; ++i) {
        if (i < NTITLE && i < MAXTITLE)
            set_fixed(METRIC_TITLE_BLOCK[i], METRIC_TITLE_LEN, rtrim(std::string_view(TITLES[i], METRIC_TITLE_LEN)));
        else
            blank_fixed(METRIC_TITLE_BLOCK[i], METRIC_TITLE_LEN);
    }
}

// Binds the library and calls METRIC; before_call runs once the routine is bound and may stop the
// call (the library is released all the same).
void call_metric(bool& failed, bool tls, const std::function<bool()>& before_call) {
    fill_title_block();
    failed = false;
    METRIC_ROUTINE routine = nullptr;
    MetricBinding& binding = metric_binding.get();
    const int bind = binding.open(PROGRAM_FOLDER, PATHLEN, &routine);
    if (bind == SYMBIND_NO_LIBRARY) {
        ERROR_MESSAGE("Unable to load Metric.dll");
        failed = true;
        return;
    }
    if (bind != SYMBIND_OK || !routine) {
        binding.close();
        ERROR_MESSAGE("Unable to load Metric routine");
        failed = true;
        return;
    }
    if (before_call && !before_call()) {
        binding.close();
        return;
    }
    // The sort value carries the request for the rigid-body analysis; the setting itself stays.
    std::int32_t sort = SORT_TYPE + (tls ? 10 : 0);
    std::int32_t decimals = NUM_DECIMALS, natom = NATOM, ncat = NCAT;
    routine(OUTPUT_FOLDER, PATHLEN, &METRIC_TITLE_BLOCK[0][0], METRIC_TITLE_LEN, &NSG, CELLPAR.data(),
            SGAUX12A.data(), SGAUX12B.data(), SGAUX12C.data(), SGAUX3.data(), LATVEC.data(), &NLAT, SPGR, 10,
            SGAUX9.data(), LATT, 1, &natom, &ncat, ATOM.data(), BETA.data(), TEMPIN.data(), ITEMP.data(), &decimals,
            &sort);
    binding.close();
}

void report_command(bool tls, const char* name) {
    const std::string path = JOIN_PATH(trimmed_view(OUTPUT_FOLDER, PATHLEN), name);
    // A report left from an earlier call goes once the library is there to write the new one: a
    // library that writes nothing then shows as a missing report rather than as an old one, while
    // a library that cannot be loaded leaves the earlier report in place.  One that cannot be
    // removed cannot be rewritten.
    bool stale = false;
    bool failed = false;
    call_metric(failed, tls, [&] {
        std::remove(path.c_str());
        stale = FILE_EXISTS(path);
        return !stale;
    });
    if (failed) return;
    if (stale || !FILE_EXISTS(path)) {
        MESSAGE(15);
        return;
    }
    report_opener.get().show(path);
}

}  // namespace

int MetricBinding::open(const char*, int, METRIC_ROUTINE* routine) {
    *routine = nullptr;
    return SYMBIND_NO_LIBRARY;
}

MetricBinding* SET_METRIC_BINDING(MetricBinding* binding) { return metric_binding.install(binding); }

void ReportOpener::show(const std::string& path) { OPEN_IN_EDITOR(path); }

ReportOpener* SET_REPORT_OPENER(ReportOpener* opener) { return report_opener.install(opener); }

void RUN_METRIC(bool& failed, bool tls) { call_metric(failed, tls, nullptr); }

void EDIT_METRIC9() { report_command(false, "met9.out"); }
void EDIT_METRIC11() { report_command(false, "met11.out"); }
void GET_TLS() { report_command(true, "TLS.out"); }

}  // namespace morvalin
