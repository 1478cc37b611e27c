#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "process_runner.h"
#include "temp_dir.h"

// The real programs, run as a script runs them (see runProcess). Their paths come from the
// build as KELVORAN_BINARY, TIRMAXOL_BINARY and AGAT_BINARY, which only the tests made with
// agat_program_test get.
#if !defined(KELVORAN_BINARY) || !defined(TIRMAXOL_BINARY) || !defined(AGAT_BINARY)
#error "program_runners.h needs the programs' paths: use agat_program_test"
#endif

inline ProcessResult kelvoran(const std::vector<std::string>& arguments,
                              std::string_view input = "", const ProcessOptions& options = {}) {
    return runProcess(KELVORAN_BINARY, arguments, input, options);
}

inline ProcessResult tirmaxol(const std::vector<std::string>& arguments,
                              std::string_view input = "", const ProcessOptions& options = {}) {
    return runProcess(TIRMAXOL_BINARY, arguments, input, options);
}

// agat with no standard input, as most of its tests run it.
inline ProcessResult agat(const std::vector<std::string>& arguments) {
    return runProcess(AGAT_BINARY, arguments, "");
}

// One note.txt imported by the real importer from the folders a and b of `dir` into `image`:
// it looks no name up, so the image holds two NOTE.TXT0, "first" and "second", each ended by
// CR LF. True when both imports ended well.
inline bool importNoteFromTwoFolders(const TempDir& dir, const std::string& image) {
    bool imported = true;
    for (const std::string folder : {"a", "b"}) {
        makeFolder(dir.file(folder));
        const std::string text = folder == "a" ? "first\r\n" : "second\r\n";
        const std::string path =
            dir.write(folder + "/note.txt", std::vector<std::uint8_t>(text.begin(), text.end()));
        imported = tirmaxol({image, path}).exitStatus == 0 && imported;
    }
    return imported;
}
