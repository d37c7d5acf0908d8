// A stand-in for the powder program in the launch tests: writes the command line it was started
// with into cmdline.txt beside itself and ends.
#include <windows.h>

#include <cstdio>
#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string out(path);
    out = out.substr(0, out.find_last_of('\\') + 1) + "cmdline.txt";
    if (std::FILE* f = std::fopen(out.c_str(), "wb")) {
        std::fputs(GetCommandLineA(), f);
        std::fclose(f);
    }
    return 0;
}
