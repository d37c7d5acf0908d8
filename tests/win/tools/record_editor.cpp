// A stand-in for the outside text editor in the end-to-end tests: appends the command line it was
// started with, as one line, to "calls.txt" in its own folder, and ends.
#include <windows.h>

#include <cstdio>
#include <cstring>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    char* slash = std::strrchr(path, '\\');
    if (!slash) return 1;
    std::strcpy(slash + 1, "calls.txt");
    std::FILE* f = std::fopen(path, "ab");
    if (!f) return 1;
    std::fprintf(f, "%s\n", GetCommandLineA());
    std::fclose(f);
    // Reaches its message loop once, as an editor does, so that a starter waiting for the editor
    // to be ready for input goes on at once.
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    return 0;
}
