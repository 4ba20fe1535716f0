# Entry points for people and CI. Every target installs what it needs first.
BUILD_DIR := build
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_DIR ?= $(HOME)/.cache/kavrin-ccache

SOURCES = $(shell git ls-files '*.cpp' '*.h' 2>/dev/null)

.PHONY: deps configure build run test bench format format-check fuzz

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset default >/dev/null

build: configure
	@cmake --build $(BUILD_DIR)

run: build
	@scripts/run-kavrin $(BUILD_DIR)/src/kavrin

test: build format-check
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j2 --no-tests=error

bench: build
	@for b in $(BUILD_DIR)/bench/bench_engine $(BUILD_DIR)/bench/bench_window; do echo "== $$b"; $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done
	@echo "== $(BUILD_DIR)/bench/bench_seek"; $(BUILD_DIR)/bench/bench_seek
	@echo "== $(BUILD_DIR)/bench/bench_transport"; $(BUILD_DIR)/bench/bench_transport
	@echo "== $(BUILD_DIR)/bench/bench_kept_frames"; QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x900x24" $(BUILD_DIR)/bench/bench_kept_frames
	@echo "== $(BUILD_DIR)/bench/bench_export"; $(BUILD_DIR)/bench/bench_export
	@echo "== $(BUILD_DIR)/bench/bench_stills"; QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/bench/bench_stills
	@echo "== $(BUILD_DIR)/bench/bench_update"; $(BUILD_DIR)/bench/bench_update
	@echo "== $(BUILD_DIR)/bench/bench_program"; QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x900x24" $(BUILD_DIR)/bench/bench_program
	@echo "== $(BUILD_DIR)/bench/bench_reopen"; QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x900x24" $(BUILD_DIR)/bench/bench_reopen
	@echo "== $(BUILD_DIR)/bench/bench_reel"; $(BUILD_DIR)/bench/bench_reel
	@echo "== $(BUILD_DIR)/bench/bench_report"; $(BUILD_DIR)/bench/bench_report
	@echo "== $(BUILD_DIR)/bench/bench_interchange"; $(BUILD_DIR)/bench/bench_interchange
	@echo "== $(BUILD_DIR)/bench/bench_library"; QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x900x24" $(BUILD_DIR)/bench/bench_library
	@echo "== $(BUILD_DIR)/bench/bench_live"; $(BUILD_DIR)/bench/bench_live
	@echo "== $(BUILD_DIR)/bench/bench_recording_load"; QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x900x24" $(BUILD_DIR)/bench/bench_recording_load

format: deps
	@clang-format -i $(SOURCES)

format-check: deps
	@clang-format --dry-run --Werror $(SOURCES)

fuzz:
	@scripts/install-deps --fuzz
	@scripts/run-fuzzers
