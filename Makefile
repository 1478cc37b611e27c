# Thin wrapper over CMake for the two everyday commands; plain cmake and ctest work too.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
DEMO_OUTPUT := $(BUILD)/demo-output

.PHONY: configure build run test install package dist sanitize fuzz windows web clean

build: configure
	cmake --build $(BUILD) -j $(JOBS)

configure:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

# Extracts from the demo image into a fresh output folder: on a terminal the choice is
# yours; without one (a pipe, CI) the name LETTER is typed for you. Only what the demo needs
# is built: the three programs and the demo images, none of the tests.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target Kelvoran Tirmaxol agat demo_images
	rm -rf $(DEMO_OUTPUT)
	mkdir -p $(DEMO_OUTPUT)
	@if [ -t 0 ]; then \
	  $(BUILD)/bin/Kelvoran $(BUILD)/examples/demo.dsk $(DEMO_OUTPUT)/; \
	else \
	  echo LETTER | $(BUILD)/bin/Kelvoran $(BUILD)/examples/demo.dsk $(DEMO_OUTPUT)/ && \
	  echo && echo "make run: no terminal here, so LETTER was typed;" \
	    "the letter is now in $(DEMO_OUTPUT)/LETTER.txt"; \
	fi

# Whether the tree has the tests is known once it is configured, so a tree without them
# says why before anything is built.
test: configure
	@case "$$(sed -n 's/^AGAT_TESTS_BUILT:INTERNAL=//p' $(BUILD)/CMakeCache.txt)" in \
	  ON) ;; \
	  CONFIGURED_OFF) echo "make test: the tests were configured off (BUILD_TESTING=OFF in\
	 $(BUILD)); cmake -S . -B $(BUILD) -DBUILD_TESTING=ON turns them on"; exit 1 ;; \
	  *) echo "make test needs GoogleTest: apt-get install libgtest-dev (Fedora: gtest-devel,\
	 Homebrew: googletest)"; exit 1 ;; \
	esac
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Installs the three programs, their man pages, agat's bash completion, the README with its
# picture, the licence, the changelog and the demo images under PREFIX.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The .deb and .tar.gz packages, in $(BUILD)/.
package: build
	cd $(BUILD) && cpack

# The source release: the files of the commit checked out, as $(BUILD)/$(DIST).tar.gz
# with one top folder $(DIST)/; it builds and tests as a clone does, without git.
DIST := kelvoran-tirmaxol-$(shell sed -n 's/^project.[A-Za-z]* VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
dist:
	@[ -z "$$(git rev-parse --show-prefix 2> /dev/null || echo none)" ] || \
	  { echo "make dist packs the files of a git commit: run it in a clone"; exit 1; }
	@git diff --quiet HEAD || echo "make dist: changes not committed are left out"
	mkdir -p $(BUILD)
	git archive --format=tar.gz --prefix=$(DIST)/ -o $(BUILD)/$(DIST).tar.gz HEAD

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
	cmake --build $(BUILD)-fuzz -j $(JOBS) --target extract_fuzzer import_fuzzer agat_fuzzer make_seeds
	tests/fuzz/run_fuzzers.sh $(BUILD)-fuzz $(FUZZ_SECONDS)

# The Windows programs, cross-compiled with mingw-w64, and the whole suite run under wine.
# GoogleTest is built for Windows from the sources Debian's googletest package installs.
# Each test runs once; the prefix's wineserver, which outlives the programs, is ended after.
WINDOWS_BUILD ?= $(BUILD)-windows
GTEST_SOURCE ?= /usr/src/googletest
WINDOWS_TOOLCHAIN := $(CURDIR)/cmake/mingw-w64.cmake
WINDOWS_GTEST := $(CURDIR)/$(WINDOWS_BUILD)/googletest-install
windows: export WINEPREFIX := $(CURDIR)/$(WINDOWS_BUILD)/wineprefix
windows: export WINEDEBUG := -all
windows:
	cmake -S $(GTEST_SOURCE) -B $(WINDOWS_BUILD)/googletest -DCMAKE_TOOLCHAIN_FILE=$(WINDOWS_TOOLCHAIN) \
	  -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX=$(WINDOWS_GTEST)
	cmake --build $(WINDOWS_BUILD)/googletest -j $(JOBS) --target install
	cmake/wine-run.sh wineboot -i
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=$(WINDOWS_TOOLCHAIN) -DCMAKE_BUILD_TYPE=Release \
	  -DGTest_DIR=$(WINDOWS_GTEST)/lib/cmake/GTest
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)
	cd $(WINDOWS_BUILD) && cpack
	ctest --test-dir $(WINDOWS_BUILD) --output-on-failure -j $(JOBS); status=$$?; \
	  cmake/wine-run.sh --server -k; exit $$status

# The page: the library as WebAssembly in one self-contained $(WEB_BUILD)/index.html, built
# with Debian's Emscripten, whose tools run on the machine's Node.js and need Debian's node
# modules (acorn) on its module path.
WEB_BUILD ?= $(BUILD)-web
web: export NODE_PATH := /usr/share/nodejs$(if $(NODE_PATH),:$(NODE_PATH))
web:
	web/need_packages.sh emscripten=/usr/bin/emcmake node-acorn=/usr/share/nodejs/acorn \
	  python3=/usr/bin/python3
	emcmake cmake -S web -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=MinSizeRel
	cmake --build $(WEB_BUILD) -j $(JOBS)
	@echo "make web: the page is $(WEB_BUILD)/index.html ($$(wc -c < $(WEB_BUILD)/index.html) bytes)"

# The page served on the loopback address only, until Ctrl+C.
WEB_PORT ?= 8000
web-serve: web
	@echo "make web-serve: the page is at http://127.0.0.1:$(WEB_PORT)/ (Ctrl+C stops it)"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(WEB_BUILD)

# The page's tests, benchmark and picture run in Debian's chromium, driven by playwright-core
# from npm (web/tests/node_modules, installed when missing or older than package-lock.json),
# with the page, agat and the demo images just built passed by environment: every expected
# value comes from the real agat.
WEB_TESTS := web/tests
WEB_TEST_ENV = AGAT_PAGE=$(CURDIR)/$(WEB_BUILD)/index.html AGAT_BIN=$(CURDIR)/$(BUILD)/bin/agat \
  AGAT_EXAMPLES=$(CURDIR)/$(BUILD)/examples
.PHONY: web-serve web-test-tools web-test web-picture web-picture-check web-bench
web-test-tools:
	web/need_packages.sh chromium=/usr/bin/chromium
	@if [ ! -d $(WEB_TESTS)/node_modules ] || \
	  [ $(WEB_TESTS)/package-lock.json -nt $(WEB_TESTS)/node_modules ]; then \
	  cd $(WEB_TESTS) && npm ci --no-audit --no-fund; \
	fi

web-test: build web web-test-tools
	$(WEB_TEST_ENV) node --test $(WEB_TESTS)/*.test.mjs

# docs/web-page.png, the README's picture; the check makes one in a temporary folder and
# checks its size alone, since another chromium draws other pixels.
web-picture: build web web-test-tools
	$(WEB_TEST_ENV) node $(WEB_TESTS)/picture.mjs docs/web-page.png

web-picture-check: build web web-test-tools
	$(WEB_TEST_ENV) node $(WEB_TESTS)/picture.mjs --check

web-bench: build web web-test-tools
	$(WEB_TEST_ENV) node $(WEB_TESTS)/bench.mjs

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-fuzz $(BUILD)-windows $(WEB_BUILD)
