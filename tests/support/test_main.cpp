// The main of every test program.  Under Wine a process whose last thread has ended gets about a
// second to finish exiting before Wine's server kills it; on a busy machine unloading the OpenGL and
// X11 libraries can take longer than that, and a test program whose tests all passed would end as
// killed.  So the Windows build, once the results are written out and the folders kept to the end
// removed, ends the process at once: the tests' own clean-up has run by then, and nothing is left
// that the results depend on.
#include <cstdio>

#include <gtest/gtest.h>

#include "temp_folder.h"
#ifdef _WIN32
#include <windows.h>
#endif

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    testsupport::remove_folders_kept_to_the_end();
    std::fflush(nullptr);
#ifdef _WIN32
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(rc));
#endif
    return rc;
}
