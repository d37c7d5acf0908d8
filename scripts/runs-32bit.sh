#!/usr/bin/env bash
# Exits 0 when this machine can run 32-bit programs (Wine's 32-bit loader starts).  Some virtual
# machines have no 32-bit support in their kernel; the Windows tests then run on the 64-bit build
# of the same sources under Wine's 64-bit loader.
/usr/lib/wine/wine --version >/dev/null 2>&1
