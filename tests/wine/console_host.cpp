// Runs a program on this console in a given attribute, as a user whose console shows, say,
// yellow on blue would, and reports how it ended: its exit status and the attribute the
// console is left in. It outlives a Ctrl-C that ends the program. With --code-page the
// console reads bytes in that code page, as a console set up by "chcp 437" does. With
// --programs it runs nothing and writes into FILE how many programs the console it is on
// has: into a file, since wine's console may drop what a program writes just before it
// ends, and a test must not take that for a console without the count.
//
//   console_host [--code-page CODE_PAGE] ATTRIBUTE PROGRAM [ARGUMENT...]
//                                                     ATTRIBUTE in hex, e.g. 1E
//   console_host --programs FILE
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "windows_command_line.h"

namespace {

BOOL WINAPI outliveCtrlC(DWORD) {
    return TRUE;
}

// The whole screen in the attribute, as the console's own "color" command leaves it, so that
// the attribute at the cursor is the one given.
void paintConsole(HANDLE output, WORD attribute) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(output, &info);
    DWORD done = 0;
    const DWORD cells = DWORD(info.dwSize.X) * DWORD(info.dwSize.Y);
    FillConsoleOutputAttribute(output, attribute, cells, {0, 0}, &done);
    SetConsoleTextAttribute(output, attribute);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 3 && std::wcscmp(argv[1], L"--programs") == 0) {
        DWORD programs[4];
        const unsigned long count = GetConsoleProcessList(programs, 4);
        std::FILE* file = _wfopen(argv[2], L"w");
        if (!file) return 1;
        const bool written = std::fprintf(file, "%lu\n", count) > 0;
        return std::fclose(file) == 0 && written ? 0 : 1;
    }
    if (argc > 2 && std::wcscmp(argv[1], L"--code-page") == 0) {
        const UINT codePage = UINT(std::wcstoul(argv[2], nullptr, 10));
        if (!SetConsoleOutputCP(codePage) || !SetConsoleCP(codePage)) {
            std::printf("\ncannot set the code page\n");
            return 1;
        }
        argc -= 2;
        argv += 2;
    }
    if (argc < 3) {
        std::fputs("usage: console_host [--code-page CODE_PAGE] ATTRIBUTE PROGRAM [ARGUMENT...]\n",
                   stderr);
        return 2;
    }
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    paintConsole(output, WORD(std::wcstoul(argv[1], nullptr, 16)));
    SetConsoleCtrlHandler(outliveCtrlC, TRUE);
    std::wstring line = commandLineOf(std::vector<std::wstring>(argv + 2, argv + argc));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::printf("\ncannot start the program\n");
        return 1;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CONSOLE_SCREEN_BUFFER_INFO after{};
    GetConsoleScreenBufferInfo(output, &after);
    std::printf("\nexit status %lX, attribute %02X\n", static_cast<unsigned long>(status),
                unsigned(after.wAttributes & 0xFF));
    std::fflush(stdout);
    return 0;
}
