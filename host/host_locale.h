#pragma once

#include "host_encoding.h"

// The encoding of the host's terminal and text as the locale names it: UTF-8 unless the
// locale's codeset really is code page 866 (on Windows, UTF-8). Takes the character type
// from the environment on the way.
HostEncoding localeEncoding();
