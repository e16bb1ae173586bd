# Tovimbra: set-up, build, test and demo on Debian 12 (run as root for the
# package installs; nothing is installed that is already there).

SHELL := /bin/bash
.DEFAULT_GOAL := build

BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)

APT_PACKAGES := cmake make g++ clang libclang-rt-14-dev pkg-config \
                juce-modules-source juce-tools fst-dev \
                libgtest-dev libbenchmark-dev libpng-dev libfreetype-dev \
                fontconfig-config fonts-dejavu-core

.PHONY: deps build asan test test-release test-asan demo bench install clean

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

# Address and undefined-behaviour sanitizers (clang), with the fuzz targets.
asan: deps
	CC=clang CXX=clang++ cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DTOVIMBRA_SANITIZE=ON -DTOVIMBRA_FUZZ=ON -DTOVIMBRA_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j$(JOBS)

test-release: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

test-asan: asan
	cd $(ASAN_BUILD) && ASAN_OPTIONS=abort_on_error=1:detect_stack_use_after_return=1 \
	    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j$(JOBS)

test: test-release test-asan

demo: build
	@bash tools/demo/run-demo.sh $(BUILD)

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
	rm -rf $(BUILD) $(ASAN_BUILD)
