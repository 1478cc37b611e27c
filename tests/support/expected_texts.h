#pragma once

#include <string>

// Texts both programs show, written out once for the tests of both.
inline const std::string BANNER = "\r\n \r\n\r\n";

// The progress of formatting: one value per track written.
inline const std::string FORMAT_PROGRESS =
    "\r Complete 0%\r Complete 3%\r Complete 6%\r Complete 9%\r Complete 12%\r Complete 15%"
    "\r Complete 18%\r Complete 21%\r Complete 24%\r Complete 26%\r Complete 29%\r Complete 32%"
    "\r Complete 35%\r Complete 38%\r Complete 41%\r Complete 44%\r Complete 47%\r Complete 50%"
    "\r Complete 53%\r Complete 56%\r Complete 59%\r Complete 62%\r Complete 65%\r Complete 68%"
    "\r Complete 71%\r Complete 74%\r Complete 76%\r Complete 79%\r Complete 82%\r Complete 85%"
    "\r Complete 88%\r Complete 91%\r Complete 94%\r Complete 97%\r Complete 100%";
