# Top-level commands.  `make test` installs what is missing, builds both trees and runs every test.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
NATIVE := build/native
WIN := build/win

.PHONY: deps build native win test test-native test-win run bench clean

deps:
	@scripts/install-deps.sh

$(NATIVE)/CMakeCache.txt:
	@cmake -S . -B $(NATIVE) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

$(WIN)/CMakeCache.txt:
	@cmake -S . -B $(WIN) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null

native: deps $(NATIVE)/CMakeCache.txt
	@cmake --build $(NATIVE) -j $(JOBS)

win: deps $(WIN)/CMakeCache.txt
	@cmake --build $(WIN) -j $(JOBS)

build: native win

test-native: native
	cd $(NATIVE) && ctest --output-on-failure -j $(JOBS)

test-win: win
	@scripts/winrun.sh
	cd $(WIN) && ../../scripts/with-display.sh ctest --output-on-failure -j $(JOBS) --timeout 300

test: test-native test-win

# Starts the drawing program on an example structure (EXAMPLE=path to choose another); without a
# display it saves a screenshot of the drawn structure and prints its path.
run: win
	@scripts/run-morvalin.sh

bench: deps
	@cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DMV_SANITIZE=OFF >/dev/null
	@cmake --build build/bench -j $(JOBS) --target benchmarks
	@for b in build/bench/benchmarks/bench_*; do [ -x "$$b" ] && "$$b"; done; true

clean:
	rm -rf build
