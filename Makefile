# A few lines over the CMake presets; see docs/architecture.md.
PRESET ?= release
TEST_PRESETS ?= release asan

.PHONY: setup build test run bench format

setup:
	@tools/setup

build: setup
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET)

test: setup
	@set -e; for preset in $(TEST_PRESETS); do \
	    cmake --preset $$preset >/dev/null; \
	    cmake --build --preset $$preset; \
	    ctest --preset $$preset; \
	done

run: build
	@build/$(PRESET)/harvond

bench: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release --target harvond-bench
	@build/release/harvond-bench

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i
