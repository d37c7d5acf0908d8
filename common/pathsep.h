// The path separator of the platform: the backslash of Windows, or '/' in the native build so that
// the tests can work in Linux temporary folders.  Kept apart from filenames.h (which offers it as
// PATH_SEPARATOR()) so that a header can name it without bringing in the file helpers.
#pragma once

#ifdef _WIN32
constexpr char PATH_SEPARATOR_CHAR = '\\';
#else
constexpr char PATH_SEPARATOR_CHAR = '/';
#endif
