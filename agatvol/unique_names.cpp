/*
 * Tries the name, then numbered copies from ~2 up, until the lower-cased candidate is new to the
 * set.
 */
#include "unique_names.h"

#include <algorithm>
#include <cctype>

std::string UniqueNames::claim(const std::string& name) {
    for (unsigned copy = 1;; ++copy) {
        const std::string candidate = copy == 1 ? name : name + "~" + std::to_string(copy);
        std::string key = candidate;
        std::transform(key.begin(), key.end(), key.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        // A successful insert also reserves the name.
        if (taken_.insert(key).second) return candidate;
    }
}
