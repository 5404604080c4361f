# make run   installs what is missing, builds into build/ what it runs and imports the sample newspaper, the
#            sample classified issue and the sample JSON export into out/
# make test  the same set-up, then a sanitized build in build-asan/ and every test with ctest
# make fuzz  the libFuzzer targets in build-fuzz/ (clang); make fuzz-run SECONDS=N runs them all
# make bench the benchmarks in the optimised build/ (BENCH_FLAGS: e.g. --sizes 2500 or
#            --benchmark_repetitions=3)

JOBS ?= $(shell nproc)
BUILD_TYPE ?= RelWithDebInfo
# The sample newspaper and its workspace are written into build/samples/ by the build.
SAMPLE := build/samples/newspaper.klv
CLASSIFIEDS := build/samples/classifieds.nrc
EXPORT := samples/courier-export.klvx
OUT ?= out

.PHONY: deps build build-asan run test bench fuzz fuzz-run clean

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)
	cmake --build build -j $(JOBS)

# The sanitized tree's benchmark test runs the optimised program of build/.
build-asan: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DPLEXA_SANITIZE=ON -DPLEXA_BENCH_PROGRAM=$(CURDIR)/build/bin/plexa_bench
	cmake --build build-asan -j $(JOBS)

# A scripted import of the City edition with the sample workspace's "Newspaper" set, then of
# the classified issue with its "Classifieds" set, then the JSON export, whose import dialog is
# answered by default. The workspace is copied first, so that the generated one never changes.
# Only what it runs: the command-line host, the two plug-ins and the samples (no tests).
run: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)
	cmake --build build -j $(JOBS) --target plexa Plexa PlexaUI samples
	@mkdir -p $(OUT)
	@cp build/samples/workspace.plxws $(OUT)/workspace.plxws
	build/bin/plexa --workspace $(OUT)/workspace.plxws import --no-dialog --set Newspaper --edition City \
	  --overwrite --out $(OUT) $(SAMPLE)
	@echo
	@echo "The City edition of the sample newspaper is in $(OUT)/:"
	@echo "  document: $(OUT)/newspaper.klv - City.json"
	@echo "  proofs:   $(OUT)/newspaper.klv - City-spread-1.svg ... (one SVG per spread)"
	build/bin/plexa --workspace $(OUT)/workspace.plxws import --no-dialog --set Classifieds --overwrite --out $(OUT) $(CLASSIFIEDS)
	@echo
	@echo "The sample classified issue is in $(OUT)/:"
	@echo "  document: $(OUT)/classifieds.nrc.json"
	@echo "  proofs:   $(OUT)/classifieds.nrc-spread-1.svg ... (one SVG per spread)"
	build/bin/plexa --workspace $(OUT)/workspace.plxws --network-settings build/samples/network-settings.json import \
	  --overwrite --out $(OUT) $(EXPORT)
	@echo
	@echo "The sample JSON export (all its pages, its dialog answered by default) is in $(OUT)/:"
	@echo "  document: $(OUT)/courier-export.json"
	@echo "  proofs:   $(OUT)/courier-export-spread-1.svg ... (one SVG per spread)"

test: build build-asan
	cd build-asan && \
	ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	ctest --output-on-failure -j $(JOBS)

# Imports of generated layouts of 2,500, 12,500 and 50,000 ads, stage by stage, and one table.
bench: build
	build/bin/plexa_bench $(BENCH_FLAGS)

fuzz:
	PLEXA_FUZZ=1 bash scripts/install-deps.sh
	cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DPLEXA_FUZZ=ON
	cmake --build build-fuzz -j $(JOBS) --target fuzz_targets

# Every fuzz target for SECONDS seconds side by side (WORKERS: default one per core), then per
# target the inputs run, the inputs a second, the coverage and each finding with its input.
SECONDS ?= 60
fuzz-run: fuzz
	bash scripts/fuzz-run.sh $(SECONDS)

clean:
	rm -rf build build-asan build-fuzz
