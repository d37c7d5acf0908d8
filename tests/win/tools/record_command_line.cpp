// The stand-in for every program the driven programs start (the outside editor, the powder program,
// a report viewer): it appends the command line it was started with, as one line, to
// command_lines.txt in its own folder, and ends.  Tests copy it under the name the driven program
// looks for and read the record with e2e::recorded_command_lines.
#include <windows.h>

#include <cstdio>
#include <cstring>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    char* slash = std::strrchr(path, '\\');
    if (!slash || std::strlen(path) + 32 >= MAX_PATH) return 1;
    std::strcpy(slash + 1, "command_lines.txt");
    std::FILE* f = std::fopen(path, "ab");
    if (!f) return 1;
    std::fprintf(f, "%s\n", GetCommandLineA());
    std::fclose(f);
    // Reaches its message loop once, as an editor does, so that a starter waiting for the program
    // to be ready for input goes on at once.
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    return 0;
}
