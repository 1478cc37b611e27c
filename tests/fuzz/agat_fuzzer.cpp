/*
 * Passes each libFuzzer input to fuzzAgat and traps on a broken promise, which libFuzzer records
 * as a crash.
 */
#include <cstdio>
#include <string>

#include "fuzz_runs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string broken = fuzzAgat(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "agat: %s\n", broken.c_str());
        __builtin_trap();
    }
    return 0;
}
