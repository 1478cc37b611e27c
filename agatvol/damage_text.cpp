#include "damage_text.h"

#include "run_error.h"

std::string damageText(const RunError& error) {
    if (!error.detail.empty()) return error.detail;
    if (error.code == run_error_code::READ_FAILED) return "cannot be read";
    if (error.code == run_error_code::WRITE_FAILED) return "cannot be written";
    return "cannot be read or written";
}
