# Top-level commands.  `make test` installs what is missing, builds both trees and runs every test.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
NATIVE := build/native
WIN := build/win
WIN64 := build/win64

.PHONY: deps build native win win64 wintest programs test test-native test-win run bench clean

deps:
	@scripts/install-deps.sh

$(NATIVE)/CMakeCache.txt:
	@cmake -S . -B $(NATIVE) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

$(WIN64)/CMakeCache.txt:
	@cmake -S . -B $(WIN64) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null

native: deps $(NATIVE)/CMakeCache.txt
	@cmake --build $(NATIVE) -j $(JOBS)

# The programs: 32-bit Windows programs in build/win/bin.  Their test programs are built only where
# 32-bit programs run: elsewhere the tests run from the 64-bit tree.
WIN_CONFIGURE = cmake -S . -B $(WIN) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release \
  -DMV_TESTS=$$(scripts/runs-32bit.sh && echo ON || echo OFF) >/dev/null
win: deps
	@$(WIN_CONFIGURE)
	@cmake --build $(WIN) -j $(JOBS)

# The same sources as 64-bit programs, for running the Windows tests on machines that cannot run
# 32-bit programs (scripts/runs-32bit.sh).
win64: deps $(WIN64)/CMakeCache.txt
	@cmake --build $(WIN64) -j $(JOBS)

# The Windows tree the tests use on this machine.
wintest: win
	@if ! scripts/runs-32bit.sh; then $(MAKE) --no-print-directory win64; fi

# The programs and libraries alone, without test programs and benchmarks: the 32-bit ones, and where
# 32-bit programs cannot run also the 64-bit ones that `make run` starts in their place.
programs: deps
	@$(WIN_CONFIGURE)
	@cmake --build $(WIN) -j $(JOBS) --target programs
	@if ! scripts/runs-32bit.sh; then $(MAKE) --no-print-directory $(WIN64)/CMakeCache.txt && \
	  cmake --build $(WIN64) -j $(JOBS) --target programs; fi

build: native win

test-native: native
	cd $(NATIVE) && ctest --output-on-failure -j $(JOBS)

# Windows tests under Wine, always on a private virtual display (never the user's screen); the tests
# that read the screen start displays of their own.
test-win: wintest
	@if scripts/runs-32bit.sh; then tree=$(WIN); run=scripts/winrun.sh; else tree=$(WIN64); run=scripts/winrun64.sh; \
	  echo "This machine cannot run 32-bit programs: the Windows tests run on the 64-bit build in $(WIN64)."; fi; \
	  $$run && cd $$tree && MV_PRIVATE_DISPLAY=1 ../../scripts/with-display.sh ctest --output-on-failure -j $(JOBS) --timeout 300

test: test-native test-win

# Starts the drawing program on an example structure (EXAMPLE=path to choose another); without a
# display it saves a screenshot of the drawn structure and prints its path.
run: programs
	@scripts/run-morvalin.sh

bench: deps
	@cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DMV_SANITIZE=OFF >/dev/null
	@cmake --build build/bench -j $(JOBS) --target benchmarks
	@for b in build/bench/benchmarks/bench_*; do [ -x "$$b" ] && "$$b"; done; true

clean:
	rm -rf build
