// A program's start to its first picture on the screen, and its peak memory, side by side with the
// least window program (trivial_window.cpp): the difference is the program's own share of the start.
// The drawing program's first frame is on the screen when the view direction shows in its status
// bar (it is written after the frame is shown); the least window program names itself "painted"
// after its first paint.
//
// Then, in the same run, the Alt+1 dialog with "lattice" and 1, from its OK until the program is idle.
//
// Arguments: the structure files to open (Windows paths); "-runs N" for the runs of each (default 5).
// Prints the median and the fastest time of each, and the peak working set of the last run.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "bench_clock_win.h"
#include "e2e_support.h"
#include "resource.h"

namespace {

using namespace e2e;

using bench::seconds;

// The caption of the drawing program's error boxes.
constexpr const char* ERROR_BOX_CAPTION = "Morvalin Error";

double peak_mib(HANDLE process) {
    PROCESS_MEMORY_COUNTERS pmc{};
    pmc.cb = sizeof pmc;
    if (!GetProcessMemoryInfo(process, &pmc, sizeof pmc)) return -1;
    return static_cast<double>(pmc.PeakWorkingSetSize) / (1024.0 * 1024.0);
}

// Polls `done` every 5 ms for up to a minute; the seconds since t0 once it holds, -1 if never.
template <class F>
double time_until(double t0, F done) {
    for (int i = 0; i < 12000; ++i) {
        if (done()) return seconds() - t0;
        Sleep(5);
    }
    return -1;
}

struct Figure {
    std::vector<double> t;
    // The drawing program's Alt+1 by one lattice translation: from OK until the dialog has gone, and
    // from then until the program is idle (the regeneration and its frame).
    std::vector<double> alt1, closing, regeneration;
    int alt1_missed = 0;   // runs whose Alt+1 dialog never opened
    int error_boxes = 0;   // error boxes answered during Alt+1 (a table the regeneration would overfill)
    double memory = 0;
};

// Whether the program's thread has handled everything before this message: it answers at once when
// it waits for input.
bool idle(HWND main) {
    DWORD_PTR r = 0;
    return SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &r) != 0;
}

// The Alt+1 dialog with "lattice" and the value 1, from the press of OK until the program is idle
// again, and the part of it until the dialog has gone; false if the dialog did not open.
bool alt1(HWND main, Figure& f) {
    if (!idle(main)) return false;
    HWND d = open_dialog(main, IDM_LIMITS1, "Enter +/-  a, b, c ");
    if (!d) return false;
    set_text(d, IDC_LIMITS1_VALUE, "1");
    SendMessageA(GetDlgItem(d, IDC_BY_LATTICE), BM_CLICK, 0, 0);
    const double t0 = seconds();
    PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(d, IDOK)));
    for (int i = 0; i < 12000 && IsWindow(d); ++i) Sleep(2);
    const double gone = seconds();
    idle(main);
    const double t1 = seconds();
    f.alt1.push_back(t1 - t0);
    f.closing.push_back(gone - t0);
    f.regeneration.push_back(t1 - gone);
    return true;
}

void report(const std::string& name, Figure& f) {
    std::sort(f.t.begin(), f.t.end());
    if (f.t.empty() || f.t[0] < 0) {
        std::printf("%-40s no first picture\n", name.c_str());
        return;
    }
    std::printf("%-40s start to first picture: median %6.0f ms, fastest %6.0f ms; peak working set %6.1f MiB\n",
                name.c_str(), f.t[f.t.size() / 2] * 1000, f.t[0] * 1000, f.memory);
    const std::pair<const char*, std::vector<double>*> parts[3] = {
        {"Alt+1, lattice 1: OK to idle", &f.alt1}, {"  OK to the dialog gone", &f.closing}, {"  then to idle", &f.regeneration}};
    for (const auto& p : parts) {
        std::vector<double>& v = *p.second;
        std::sort(v.begin(), v.end());
        if (!v.empty())
            std::printf("%-40s %-30s median %6.0f ms, fastest %6.0f ms\n", "", p.first, v[v.size() / 2] * 1000, v[0] * 1000);
    }
    if (f.alt1_missed || f.error_boxes)
        std::printf("%-40s Alt+1 dialog never opened in %d run(s); error boxes answered: %d\n", "", f.alt1_missed, f.error_boxes);
    std::fflush(stdout);
}

Figure trivial(int runs) {
    Figure f;
    for (int k = 0; k < runs; ++k) {
        const std::string folder = new_run_folder("start");
        PROCESS_INFORMATION pi{};
        const double t0 = seconds();
        if (!start_process(folder, "\"" + BIN + "bench_trivial_window.exe\"", pi)) break;
        HWND w = nullptr;
        f.t.push_back(time_until(t0, [&] {
            return (w = find_window(pi.dwProcessId, "trivial_window", "painted")) != nullptr;
        }));
        f.memory = peak_mib(pi.hProcess);
        if (w) PostMessageA(w, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    return f;
}

Figure drawing(const std::string& file, int runs) {
    Figure f;
    for (int k = 0; k < runs; ++k) {
        const std::string folder = drawing_program_folder("start");
        PROCESS_INFORMATION pi{};
        const double t0 = seconds();
        if (!start_process(folder, "\"" + folder + "morvalin_w.exe\" \"" + file + "\"", pi)) break;
        HWND main = nullptr, status = nullptr;
        f.t.push_back(time_until(t0, [&] {
            if (!main) main = find_window(pi.dwProcessId, "morvalin_w");
            if (main && !status) status = status_bar_of(main);
            return status && status_text(pi.hProcess, status, 2).rfind("[u v w] ", 0) == 0;
        }));
        // Answers the error box of a table that the regeneration would overfill, and no other window:
        // the Alt+1 dialog is a dialog window too, and answered by the watcher it would close before
        // its values were set, and the run would lose its figure.
        BoxWatcher boxes{ERROR_BOX_CAPTION};
        boxes.start(pi.dwProcessId);
        if (main && f.t.back() >= 0 && !alt1(main, f)) ++f.alt1_missed;
        f.memory = peak_mib(pi.hProcess);
        end_program(pi, main, IDM_EXIT);
        boxes.stop();
        f.error_boxes += static_cast<int>(boxes.texts().size());
    }
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 5;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-runs") == 0 && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
        else files.push_back(argv[i]);
    }
    Figure t = trivial(runs);
    report("least window program", t);
    for (const std::string& file : files) {
        Figure f = drawing(file, runs);
        report(file.substr(file.find_last_of("\\/") + 1), f);
    }
    return 0;
}
