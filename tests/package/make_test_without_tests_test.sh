#!/usr/bin/env bash
# `make test` in a build tree that has no test suite says why and how to get one, before it
# builds anything, and fails: each case configures a scratch tree as a user would and
# compares the last line make test prints.
#
#   make_test_without_tests_test.sh SOURCE SCRATCH
set -euo pipefail
source=$1
scratch=$2
command -v make > /dev/null || { echo "skipped: make is not installed"; exit 77; }

# case name | cmake option that leaves the tests out | what make test says ({build}: the tree)
CASES=(
  "configured off|-DBUILD_TESTING=OFF|make test: the tests were configured off (BUILD_TESTING=OFF\
 in {build}); cmake -S . -B {build} -DBUILD_TESTING=ON turns them on"
  "no GoogleTest|-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON|make test needs GoogleTest: apt-get install\
 libgtest-dev (Fedora: gtest-devel, Homebrew: googletest)"
)
failures=0
for entry in "${CASES[@]}"; do
  IFS='|' read -r name option expected <<< "$entry"
  build="$scratch/${name// /-}"
  rm -rf "$build"
  cmake -S "$source" -B "$build" "$option" > /dev/null
  status=0
  # Run as from a shell: not as a sub-make of a make that may be running this suite.
  output=$(env -u MAKEFLAGS -u MAKELEVEL -u MFLAGS make -C "$source" --no-print-directory test \
             BUILD="$build" 2> /dev/null) || status=$?
  said=$(tail -n 1 <<< "$output")
  if [ "$status" -eq 0 ] || [ "$said" != "${expected//\{build\}/$build}" ]; then
    echo "FAILED: $name: status $status, said: $said"
    failures=$((failures + 1))
  fi
  if [ -e "$build/bin/Kelvoran" ]; then
    echo "FAILED: $name: make test built the programs before saying the tests are missing"
    failures=$((failures + 1))
  fi
  rm -rf "$build"
done
[ "$failures" -eq 0 ] && echo "make test says why a tree has no tests"
