#include <gtest/gtest.h>

#include "pty_session.h"
#include "temp_dir.h"
#include "volume_builder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes volumeWith(const std::string& name) {
    VolumeBuilder builder;
    builder.textFile(agatCodes(name), agatCodes("TEXT"));
    return builder.build();
}

// What a person at the terminal sees of get --all over several images: the bar, drawn in
// place, and gone when the work is done; a damaged image's diagnostic on a line of its own.
TEST(AgatProgress, GetAllOverSeveralImagesShowsABarOnTheTerminalAndErasesIt) {
    TempDir dir;
    dir.write("one.dsk", volumeWith("A"));
    dir.write("bad.dsk", Bytes(1000, 0));
    dir.write("two.dsk", volumeWith("B"));
    PtySession session(AGAT_BINARY, {"get", "--all", "one.dsk", "bad.dsk", "two.dsk", "-o", "out"},
                       dir.path());
    EXPECT_EQ(session.waitExit(), 1);
    // The step between the first and the last is drawn only when a tenth of a second has
    // passed; the rest does not depend on the time.
    const std::string& screen = session.output();
    const std::string erased = "\r                                      \r";
    EXPECT_TRUE(screen.starts_with("\r[######..............]  33% 1/3 images" + erased +
                                   "agat: bad.dsk: image too short: 1,000 bytes, a volume needs "
                                   "143,360\r\n"))
        << screen;
    EXPECT_TRUE(screen.ends_with("\r[####################] 100% 3/3 images" + erased)) << screen;
    EXPECT_EQ(readFileBytes(dir.file("out/two/B")), Bytes({'T', 'E', 'X', 'T'}));
}

}  // namespace
