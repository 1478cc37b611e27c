/*
 * Replaces bell, line feed and carriage return by "?" before converting to the host encoding.
 */
#include "output_text.h"

#include "host_encoding.h"

std::string shownName(const HostEncoding& encoding, std::string_view cp866Name) {
    std::string safe(cp866Name);
    for (char& c : safe) {
        if (c == '\a' || c == '\n' || c == '\r') c = '?';
    }
    return encoding.toHost(safe);
}
