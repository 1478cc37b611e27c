# Thin wrapper over CMake for the two everyday commands; plain cmake and ctest work too.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
DEMO_OUTPUT := $(BUILD)/demo-output

.PHONY: build run test sanitize fuzz clean

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

# Extracts from the demo image into a fresh output folder.
run: build
	rm -rf $(DEMO_OUTPUT)
	mkdir -p $(DEMO_OUTPUT)
	$(BUILD)/bin/Kelvoran $(BUILD)/examples/demo.dsk $(DEMO_OUTPUT)/

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize:
	cmake -S . -B $(BUILD)-asan -DAGAT_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(BUILD)-asan -j $(JOBS)
	ctest --test-dir $(BUILD)-asan --output-on-failure -j $(JOBS)

# Each libFuzzer target for FUZZ_SECONDS (clang needed).
FUZZ_SECONDS ?= 60
fuzz:
	cmake -S . -B $(BUILD)-fuzz -DCMAKE_CXX_COMPILER=clang++ -DAGAT_FUZZ=ON -DBUILD_TESTING=OFF \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD)-fuzz -j $(JOBS) --target extract_fuzzer import_fuzzer make_seeds
	tests/fuzz/run_fuzzers.sh $(BUILD)-fuzz $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-fuzz
