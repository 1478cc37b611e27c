/*
 * Builds line output and number input on the virtual write and readLine, so both behave alike on
 * every platform's console. For a number, the first word is cut from each line in turn until one
 * is not blank, and that word alone decides between a value and the run-time error.
 */
#include "console.h"

#include <limits>
#include <optional>

#include "run_error.h"

void Console::writeLine(std::string_view cp866Text) {
    write(cp866Text);
    write("\r\n");
}

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view firstWord(std::string_view line) {
    std::size_t start = 0;
    while (start < line.size() && isBlank(line[start])) ++start;
    std::size_t end = start;
    while (end < line.size() && !isBlank(line[end])) ++end;
    return line.substr(start, end - start);
}

std::optional<std::int64_t> parseInteger(std::string_view word) {
    bool negative = false;
    if (!word.empty() && (word[0] == '-' || word[0] == '+')) {
        negative = word[0] == '-';
        word.remove_prefix(1);
    }
    // A sign with no digits after it is no number.
    if (word.empty()) return std::nullopt;
    // Below LIMIT one more digit cannot overflow. From there on digits are still checked but no
    // longer added, so an overlong number stays at or above LIMIT.
    constexpr std::int64_t LIMIT = std::numeric_limits<std::int64_t>::max() / 10 - 1;
    std::int64_t value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return std::nullopt;
        if (value < LIMIT) value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

}  // namespace

std::int64_t Console::readInteger() {
    std::string line;
    while (readLine(line)) {
        const std::string_view word = firstWord(line);
        if (word.empty()) continue;
        if (auto value = parseInteger(word)) return *value;
        break;
    }
    throw RunError{run_error_code::NOT_A_NUMBER, "readInteger"};
}
