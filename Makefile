# Tovimbra: set-up, build, test and demo on Debian 12 (run as root for the
# package installs; nothing is installed that is already there).

SHELL := /bin/bash
.DEFAULT_GOAL := build

BUILD      ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
JOBS       ?= $(shell nproc)

APT_PACKAGES := cmake make g++ clang libclang-rt-14-dev pkg-config \
                juce-modules-source juce-tools fst-dev \
                libgtest-dev libbenchmark-dev libpng-dev libfreetype-dev \
                fontconfig-config fonts-dejavu-core xvfb libx11-dev libxtst-dev imagemagick

.PHONY: deps build assetgen asan tsan test test-release test-asan test-tsan demo pictures bench install clean

deps:
	@missing=""; \
	for p in $(APT_PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	command -v npm >/dev/null 2>&1 || missing="$$missing npm"; \
	if [ -n "$$missing" ]; then \
	    echo "Installing:$$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	fi
	@if [ -f package-lock.json ] && ! npm ls --silent >/dev/null 2>&1; then \
	    npm ci --no-audit --no-fund --loglevel=error; \
	fi

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j$(JOBS)

# The sanitizer builds take the asset generator of the plain build, built
# there first if need be: a build tool whose pictures are the same either way.
ASSETGEN := $(abspath $(BUILD))/tools/assetgen/TovimbraAssetGen_artefacts/Release/TovimbraAssetGen

assetgen: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j$(JOBS) --target TovimbraAssetGen

# Address and undefined-behaviour sanitizers (clang), with the fuzz targets.
asan: assetgen
	CC=clang CXX=clang++ cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DTOVIMBRA_SANITIZE=ON -DTOVIMBRA_FUZZ=ON -DTOVIMBRA_BENCH=OFF -DTOVIMBRA_ASSETGEN="$(ASSETGEN)"
	cmake --build $(ASAN_BUILD) -j$(JOBS)

# The thread sanitizer (clang) on the tests that run threads against each
# other: note entry against running blocks, the callback lock, host state and
# preset selection from a second thread. Only the two test programs are built.
TSAN_TESTS := NoteEntry.*:Fixture.TheLockFunction*:StateFixture.HostStateFromAnotherThread*:PresetLibrary.Concurrent*

tsan: assetgen
	CC=clang CXX=clang++ cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DTOVIMBRA_TSAN=ON -DTOVIMBRA_BENCH=OFF -DTOVIMBRA_ASSETGEN="$(ASSETGEN)"
	cmake --build $(TSAN_BUILD) -j$(JOBS) --target tovimbra_processor_tests tovimbra_presets_tests

test-tsan: tsan
	@for t in processor/tovimbra_processor_tests presets/tovimbra_presets_tests; do \
	    TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
	    TOVIMBRA_APPDATA_ROOT="$(CURDIR)/$(TSAN_BUILD)/test-appdata-root" \
	    "$(TSAN_BUILD)/tests/$$t" --gtest_filter='$(TSAN_TESTS)' || exit 1; \
	done

# Each GUI test process opens its real windows on a private Xvfb of its own,
# started with it and stopped with it, so that parallel tests never share a
# pointer or a keyboard focus. Every other test sees a display name that leads
# nowhere (JUCE would fall back to :0, which may be such a private Xvfb).
test-release: build
	cd $(BUILD) && env -u TOVIMBRA_TEST_DISPLAY DISPLAY=:none ctest --output-on-failure -j$(JOBS)

test-asan: asan
	cd $(ASAN_BUILD) && ASAN_OPTIONS=abort_on_error=1:detect_stack_use_after_return=1 \
	    LSAN_OPTIONS=suppressions=$(CURDIR)/tests/support/lsan.supp:print_suppressions=0 \
	    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 env -u TOVIMBRA_TEST_DISPLAY DISPLAY=:none ctest --output-on-failure -j$(JOBS)

test: test-release test-asan test-tsan

demo: build
	@bash tools/demo/run-demo.sh $(BUILD)

# The README's pictures of the editor, from the demo's shots.
pictures: demo
	mkdir -p docs
	cp $(BUILD)/demo/editor-wide.png $(BUILD)/demo/editor-compact.png docs/

# BENCH_CORE=n pins the benchmarks to CPU n (pick a quiet one).
BENCH_CORE ?=
bench: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DTOVIMBRA_BENCH=ON
	cmake --build $(BUILD) -j$(JOBS)
	@for b in $(BUILD)/bench/bench_*; do \
	    [ -x "$$b" ] || continue; \
	    echo "== $$b"; $(if $(BENCH_CORE),taskset -c $(BENCH_CORE)) "$$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; \
	done

# Plug-ins into the standard Linux VST3 and VST folders below the prefix
# (default /usr/local), presets and artwork into /opt/Merlokind/Tovimbra.
install: build
	cmake --install $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD)
