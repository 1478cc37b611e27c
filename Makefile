# Thin wrapper over CMake for the two everyday commands; plain cmake and ctest work too.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
DEMO_OUTPUT := $(BUILD)/demo-output

.PHONY: build run test clean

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

clean:
	rm -rf $(BUILD)
