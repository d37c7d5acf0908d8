// Starts each of the three programs many times in a row and counts the starts that reached their
// main window and came to rest, for a figure of how reliably the programs start on a busy machine.
// Each start is in a program folder of its own; a start that shows no main window is reported with
// what the program said (its exit code, the box or window it shows).
//
// Arguments: "-runs N" for the starts of each program (default 50).  Run it in a Wine session of
// its own, e.g. `WINRUN_ISOLATED=1 WINRUN_TIMEOUT=7200 scripts/winrun64.sh "$PWD/build/win64/bin/bench_starts_win.exe"`
// (scripts/winrun.sh and build/win on a machine that runs 32-bit programs).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "e2e_support.h"
#include "resource.h"

namespace {

using namespace e2e;

// The drawing program on an example structure: its main window, then the structure drawn.
bool drawing_program_starts() {
    DrawingProgram p(drawing_program_folder("starts"), IDM_EXIT);
    return p.start("\"" + unix_to_windows(MV_ROOT_DIR) + "\\examples\\calcite.vrk\"") && p.wait_drawn();
}

// The powder program with no file: its frame window, then at rest.
bool powder_program_starts() {
    const std::string folder = new_run_folder("starts");
    CopyFileA((BIN + "Nolt.exe").c_str(), (folder + "Nolt.exe").c_str(), FALSE);
    CopyFileA((BIN + "symmetry.dll").c_str(), (folder + "symmetry.dll").c_str(), FALSE);
    PowderProgram p(folder, "");
    return p.wait_frame();
}

// The setup program: its dialog shows and answers; it is then closed.
bool setup_program_starts() {
    const std::string folder = new_run_folder("starts");
    CopyFileA((BIN + "morvalin_setup.exe").c_str(), (folder + "morvalin_setup.exe").c_str(), FALSE);
    PROCESS_INFORMATION pi{};
    if (!start_process(folder, "\"" + folder + "morvalin_setup.exe\"", pi)) return false;
    HWND dlg = wait_window(pi.dwProcessId, "BindDlg");
    const bool shown = dlg && at_rest(dlg);
    if (!shown) report_no_main_window(pi);
    if (dlg) PostMessageA(dlg, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return shown;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 50;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-runs") == 0) runs = std::atoi(argv[i + 1]);
    const std::pair<const char*, std::function<bool()>> programs[] = {
        {"morvalin_w", drawing_program_starts}, {"Nolt", powder_program_starts}, {"morvalin_setup", setup_program_starts}};
    int failed = 0;
    for (const auto& [name, starts] : programs) {
        int reached = 0;
        for (int k = 0; k < runs; ++k) {
            if (starts()) ++reached;
            else std::printf("%s: start %d reached no main window\n", name, k + 1);
            std::fflush(stdout);
        }
        std::printf("%-16s %d of %d starts reached their main window and came to rest\n", name, reached, runs);
        std::fflush(stdout);
        failed += runs - reached;
    }
    return failed == 0 ? 0 : 1;
}
