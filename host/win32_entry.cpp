// The entry on Windows takes the command line as UTF-16, so that paths outside the ANSI
// code page (Cyrillic file names on a Western system, say) arrive whole.
#include <string>
#include <vector>

#include "program_main.h"
#include "utf8.h"

int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        const std::wstring_view wide(argv[i]);
        arguments.push_back(utf8::fromUtf16(std::u16string(wide.begin(), wide.end())));
    }
    return programMain(std::move(arguments));
}
