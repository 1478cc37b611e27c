#pragma once

#include <memory>

#include "console.h"

// The console of the platform the program runs on, over its standard input and output.
// There is one per process: it takes charge of the terminal until it is destroyed.
std::unique_ptr<Console> makeConsole();
