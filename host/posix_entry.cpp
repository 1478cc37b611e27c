#include <signal.h>

#include "program_main.h"

int main(int argc, char** argv) {
    // A write past the file size limit (ulimit -f) would end the run by SIGXFSZ, leaving a
    // temporary or half-made file behind and no report; ignored, the write fails with EFBIG
    // and the run reports it as it reports a full disk, and cleans up after itself.
    ::signal(SIGXFSZ, SIG_IGN);
    return programMain(std::vector<std::string>(argv + 1, argv + argc));
}
