#!/usr/bin/env bash
# winrun.sh for the 64-bit test build: ctest's cross-compiling emulator of build/win64.
WINRUN_ARCH=64 exec "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/winrun.sh" "$@"
