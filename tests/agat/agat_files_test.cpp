// The file commands of agat as a user meets them: names and split texts, types, raw bytes,
// patterns, renaming and locks, and images of two volumes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image_offsets.h"
#include "program_runners.h"
#include "program_runs.h"
#include "sample_volumes.h"
#include "temp_dir.h"
#include "volume_builder.h"
#include "volume_checker.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Shifts ASCII text into the image's character codes: "CODE" becomes C3 CF C4 C5, the bytes the
// raw test further down compares against. Names and contents on the image go through it; expected
// host output stays plain ASCII.
Bytes codes(const std::string& ascii) {
    return agatCodes(ascii);
}

// Takes the file byte for byte, so a stray zero or a changed line end makes a comparison fail
// instead of being dropped.
std::string fileText(const std::string& path) {
    const Bytes bytes = readFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// LETTER beside a text LETTE0 that is no part of it, a README beside the parts README0-1,
// a text BIN beside a binary BIN, a locked binary PROG of two sectors, and NOTE0 beside
// NOTEX.
Bytes namesVolume(VolumeBuilder& builder) {
    // The order of these calls is the catalog order that ls prints and that patterns follow, so
    // moving a line changes expected output. Each file takes one list sector besides its data:
    // nine files of 2 sectors and PROG with 3 make 21, which leaves 507 of the 528 sectors an
    // empty volume has free.
    builder.textFile(codes("LETTER"), codes("DEAR"));
    builder.textFile(codes("LETTE0"), codes("PART"));
    builder.textFile(codes("README"), codes("OLD"));
    builder.textFile(codes("README0"), codes("NEW "));
    builder.textFile(codes("README1"), codes("ONE"));
    builder.textFile(codes("BIN"), codes("TEXT"));
    builder.textFile(codes("BIN"), codes("CODE"), 0x04);
    // 300 bytes need a second sector of 256. In the type byte 0x04 is listed as B, and the added
    // 0x80 as the lock star.
    builder.textFile(codes("PROG"), Bytes(300, 0xAA), 0x84);
    builder.textFile(codes("NOTE0"), codes("N0"));
    builder.textFile(codes("NOTEX"), codes("NX"));
    return builder.build();
}

// An empty error stands for success: the loop then expects nothing on standard error and status 0.
// With any other error it expects status 1.
struct Case {
    const char* what;
    std::vector<std::string> arguments;  // after "cat IMAGE"
    std::string output;
    std::string error;  // after "agat: IMAGE: "
};

// The lookup order is pinned here: a text entry with exactly the given name wins, and only without
// one are the numbered parts joined. README therefore gives "OLD" although README0 and README1
// exist, while LETTE, which has no entry, gives LETTE0's "PART". A binary is reached by name only
// to be refused.
TEST(AgatNames, CatFindsTheEntryOfTheNameThenTheSplitTextOfItAndTextsOnly) {
    TempDir dir;
    VolumeBuilder builder;
    const std::string image = dir.write("names.dsk", namesVolume(builder));
    const Case cases[] = {
        {"a prefix of a name is no split text", {"LETTE"}, "PART", ""},
        {"the entry of the exact name", {"README"}, "OLD", ""},
        {"a text beside a binary of its name", {"BIN"}, "TEXT", ""},
        {"a binary is no text", {"PROG"}, "", "PROG is not a text (type B); --raw gives its bytes"},
        {"a sibling of a split text", {"NOTEX"}, "NX", ""},
        {"the split text beside it", {"NOTE"}, "N0", ""},
        {"several names, one after another", {"LETTER", "NOTEX"}, "DEARNX", ""},
        {"a pattern in catalog order", {"LETT*"}, "DEARPART", ""},
        {"a pattern that matches nothing", {"Z*"}, "", "no file matches Z*"},
        {"--exact makes * a character", {"--exact", "LETT*"}, "", "LETT*: no such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The options of a case, such as --exact, land after the image name, so the test also
        // relies on options being accepted there.
        std::vector<std::string> arguments = {"cat", image};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ProcessResult result = agat(arguments);
        EXPECT_EQ(result.output, c.output);
        EXPECT_EQ(result.error, c.error.empty() ? "" : "agat: " + image + ": " + c.error + "\n");
        EXPECT_EQ(result.exitStatus, c.error.empty() ? 0 : 1);
    }
}

TEST(AgatNames, RawGivesTheStoredSectorsOfAnyTypeAndLsLongTheirLengths) {
    TempDir dir;
    VolumeBuilder builder;
    const std::string image = dir.write("names.dsk", namesVolume(builder));
    const ProcessResult raw = agat({"cat", "--raw", image, "PROG"});
    Bytes expected(300, 0xAA);
    expected.resize(512, 0x00);  // two data sectors, whole
    EXPECT_EQ(raw.output, std::string(expected.begin(), expected.end()));
    EXPECT_EQ(raw.exitStatus, 0);
    const ProcessResult binary = agat({"cat", "--raw", "--type", "B", image, "BIN"});
    EXPECT_EQ(binary.output.substr(0, 5), std::string("\xC3\xCF\xC4\xC5\0", 5));
    EXPECT_EQ(binary.output.size(), 256u);
    EXPECT_EQ(agat({"ls", "-l", image}).output,
              "title: \n"
              "T     1       4  LETTER\n"
              "T     1       4  LETTE0\n"
              "T     1       3  README\n"
              "T     1       4  README0\n"
              "T     1       3  README1\n"
              "T     1       4  BIN\n"
              "B     1     256  BIN  A$CFC3 L$C5C4\n"  // what the bytes CODE say
              "B*    2     512  PROG  A$AAAA L$AAAA\n"
              "T     1       2  NOTE0\n"
              "T     1       2  NOTEX\n"
              "free: 507\n");
}

// HOLE's list leaves its second pair empty before a third: cat gives the first and third
// sectors' text, --raw a sector of zeros between them, and check notes it with status 0.
TEST(AgatNames, AnEmptyPairBeforeALaterOneReadsAsAHole) {
    TempDir dir;
    const std::string image = dir.write("hole.dsk", volumeWithAHole());
    EXPECT_EQ(agat({"cat", image, "HOLE"}).output, std::string(256, 'A') + "C");
    Bytes raw(256, 0xC1);
    raw.resize(512, 0x00);
    raw.push_back(0xC3);
    raw.resize(768, 0x00);
    EXPECT_EQ(agat({"cat", "--raw", image, "HOLE"}).output, std::string(raw.begin(), raw.end()));
    const ProcessResult check = agat({"check", image});
    EXPECT_EQ(check.output, image +
                                ": note: HOLE: its lists leave 1 pair empty before later "
                                "ones, read as sectors of zeros\n");
    EXPECT_EQ(check.exitStatus, 0);
}

// A name whose parts would be read with another text is refused, replace or not, and leaves
// the volume as it was: LETTER renamed NOTE1 beside NOTE0 would be the second part of NOTE,
// a new K beside a lone K1 would make K1 its part 1.
TEST(AgatNames, NoNameJoinsAnotherTextAsItsPart) {
    VolumeBuilder builder;
    builder.textFile(codes("NOTE0"), codes("NOTE"));
    builder.textFile(codes("LETTER"), codes("DEAR"));
    builder.textFile(codes("K1"), codes("LONE"));
    const Bytes image = builder.build();
    TempDir dir;
    const std::string k = dir.write("k.txt", Bytes{'N', 'E', 'W'});
    const struct {
        const char* what;
        std::vector<std::string> arguments;  // after the subcommand and IMAGE
        const char* subcommand;
        std::string error;  // after "agat: IMAGE: "
    } cases[] = {
        {"mv onto a part name",
         {"LETTER", "NOTE1"},
         "mv",
         "LETTER renamed NOTE1 would be read as a part of the text NOTE"},
        {"mv onto a part 0 beside a lone part",
         {"LETTER", "K0"},
         "mv",
         "LETTER renamed K0 would be read as a part of the text K"},
        {"mv onto a split text's stem", {"LETTER", "NOTE"}, "mv", "NOTE is on the image already"},
        {"put beside a lone part",
         {k, "--as", "K"},
         "put",
         "K: its parts would be read with K1, a text of its own; --as gives another name"},
        {"put --replace beside a lone part",
         {k, "--as", "K", "--replace"},
         "put",
         "K: its parts would be read with K1, a text of its own; --as gives another name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.write("names.dsk", image);
        std::vector<std::string> arguments{c.subcommand, path};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ProcessResult result = agat(arguments);
        EXPECT_EQ(result.error, "agat: " + path + ": " + c.error + "\n");
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(readFileBytes(path), image);
    }
    // The text's own parts are what --replace replaces.
    const std::string path = dir.write("names.dsk", image);
    const std::string note = dir.write("note", Bytes{'N', 'E', 'W'});
    ASSERT_EQ(agat({"put", "--replace", path, note}).exitStatus, 0);
    EXPECT_EQ(agat({"cat", path, "NOTE", "K1"}).output, "NEWLONE");
}

// The catalog's last sector links past the end of the image, and T3's list lies there too:
// every reader gives all it reaches, names each break once and ends with status 1.
TEST(AgatFiles, ReadersGoAsFarAsTheVolumeGoes) {
    VolumeBuilder builder;
    for (int i = 1; i <= 9; ++i) builder.textFile(codes("T" + std::to_string(i)), codes("HI"));
    Bytes image = builder.build();
    image[imageByte({17, 14}, CATALOG_NEXT_TRACK)] = 40;
    image[catalogEntryByte(15, 2, ENTRY_TS_LIST_TRACK)] = 40;
    TempDir dir;
    const std::string path = dir.write("far.dsk", image);
    const std::string catalogBreak =
        "agat: " + path + ": a link names track 40 sector 13, past the end of the image\n";
    const ProcessResult ls = agat({"ls", "-l", path});
    std::string listed = "title: \n";
    for (int i = 1; i <= 9; ++i) {
        listed += std::string("T     1") + (i == 3 ? "       ?" : "       2") + "  T" +
                  std::to_string(i) + "\n";
    }
    EXPECT_EQ(ls.output, listed + "free: 510\n");
    EXPECT_EQ(ls.error, "agat: " + path + ": T3: a link names track 40 sector " +
                            std::to_string(image[catalogEntryByte(15, 2, ENTRY_TS_LIST_SECTOR)]) +
                            ", past the end of the image\n" + catalogBreak);
    EXPECT_EQ(ls.exitStatus, 1);
    const ProcessResult get = agat({"get", "--all", path, "-o", dir.file("out")});
    EXPECT_EQ(folderFiles(dir.file("out")).size(), 8u);
    EXPECT_EQ(fileText(dir.file("out/T9")), "HI");
    EXPECT_TRUE(get.error.ends_with(catalogBreak)) << get.error;
    EXPECT_EQ(get.exitStatus, 1);
    EXPECT_EQ(agat({"cat", path, "T9"}).output, "HI");
}

// A FIL as the archives describe it, built here from that layout alone: the 30 name bytes as
// the entry holds them, bytes 3 to 11 of the first list, the type byte, then every data
// sector in list order.
Bytes expectedFil(const std::string& name, std::vector<std::uint8_t> service, std::uint8_t type,
                  Bytes data) {
    Bytes fil = codes(name);
    fil.resize(30, 0xA0);
    fil.insert(fil.end(), service.begin(), service.end());
    fil.push_back(type);
    data.resize((data.size() + 255) / 256 * 256, 0x00);
    fil.insert(fil.end(), data.begin(), data.end());
    return fil;
}

// get --fil writes one FIL an entry, of any type, named after the entry with .FIL; with --all
// every entry of the volume, a split text one FIL a part.
TEST(AgatFil, GetWritesEachEntryAsAFilContainer) {
    VolumeBuilder builder;
    const Bytes prog(300, 0xAA), k(600, 0x4B), longer(130 * 256, 0x4C);
    builder.file(codes("PROG"), 0x84, prog);    // a locked binary
    builder.file(codes("KFILE"), 0x20, k);      // list (1,12)
    builder.file(codes("LONG"), 0x00, longer);  // two lists
    builder.textFile(codes("NOTE0"), codes("N0"));
    builder.textFile(codes("NOTE1"), codes("N1"));
    for (std::uint8_t b = 3; b <= 11; ++b) builder.sector({1, 12})[b] = b;  // K's service bytes
    TempDir dir;
    const std::string image = dir.write("fil.dsk", builder.build());
    const ProcessResult get =
        agat({"get", "--fil", image, "PROG", "KFILE", "LONG", "-o", dir.file("out")});
    EXPECT_EQ(get.error, "");
    EXPECT_EQ(get.exitStatus, 0);
    EXPECT_EQ(readFileBytes(dir.file("out/PROG.FIL")),
              expectedFil("PROG", std::vector<std::uint8_t>(9, 0), 0x84, prog));
    EXPECT_EQ(readFileBytes(dir.file("out/KFILE.FIL")),
              expectedFil("KFILE", {3, 4, 5, 6, 7, 8, 9, 10, 11}, 0x20, k));
    EXPECT_EQ(readFileBytes(dir.file("out/LONG.FIL")),
              expectedFil("LONG", std::vector<std::uint8_t>(9, 0), 0x00, longer));
    const ProcessResult all = agat({"get", "--all", "--fil", image, "-o", dir.file("all")});
    EXPECT_EQ(all.exitStatus, 0);
    std::vector<std::string> names;
    for (const auto& [name, bytes] : folderFiles(dir.file("all"))) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"KFILE.FIL", "LONG.FIL", "NOTE0.FIL", "NOTE1.FIL",
                                               "PROG.FIL"}));
    EXPECT_EQ(readFileBytes(dir.file("all/NOTE1.FIL")),
              expectedFil("NOTE1", std::vector<std::uint8_t>(9, 0), 0x00, codes("N1")));
    const ProcessResult mixed = agat({"get", "--fil", "--raw", image, "PROG"});
    EXPECT_EQ(mixed.exitStatus, 2);
}

// put --raw --type T stores a PC file's bytes as they are, as one entry of that type, its
// lists chained past 122 sectors: get --raw gives the bytes back, whole sectors, and the FIL
// carries the type. An entry of the name refuses it unless --replace, of the same type.
TEST(AgatFil, PutRawStoresAFileOfAnyTypeAsItsBytes) {
    TempDir dir;
    const std::string image = dir.file("any.dsk");
    ASSERT_EQ(agat({"new", image}).exitStatus, 0);
    const struct {
        const char* letter;
        std::uint8_t code;
        std::size_t length;
    } cases[] = {{"T", 0x00, 300}, {"A", 0x02, 256}, {"B", 0x04, 130 * 256 + 7}, {"S", 0x08, 1},
                 {"P", 0x10, 512}, {"K", 0x20, 0},   {"D", 0x40, 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letter);
        Bytes bytes(c.length);
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = std::uint8_t(i * 7 + c.code);
        const std::string name = std::string("F") + c.letter;
        const std::string file = dir.write(name + ".bin", bytes);
        const ProcessResult put =
            agat({"put", image, file, "--raw", "--type", c.letter, "--as", name});
        ASSERT_EQ(put.error, "");
        ASSERT_EQ(put.exitStatus, 0);
        Bytes sectors = bytes;
        sectors.resize(std::max<std::size_t>(1, (bytes.size() + 255) / 256) * 256, 0x00);
        const ProcessResult raw = agat({"cat", "--raw", "--type", c.letter, image, name});
        EXPECT_EQ(raw.output, std::string(sectors.begin(), sectors.end()));
        ASSERT_EQ(agat({"get", "--fil", image, name, "-o", dir.path()}).exitStatus, 0);
        EXPECT_EQ(readFileBytes(dir.file(name + ".FIL")),
                  expectedFil(name, std::vector<std::uint8_t>(9, 0), c.code, sectors));
    }
    EXPECT_EQ(agat({"check", image}).output, "");
    const std::string other = dir.write("other.bin", Bytes{1, 2, 3});
    const ProcessResult taken = agat({"put", image, other, "--raw", "--type", "B", "--as", "FB"});
    EXPECT_EQ(taken.error,
              "agat: " + image + ": FB is on the image already (--replace replaces it)\n");
    const ProcessResult otherType =
        agat({"put", image, other, "--raw", "--type", "A", "--as", "FB", "--replace"});
    EXPECT_EQ(otherType.exitStatus, 1);
    ASSERT_EQ(
        agat({"put", image, other, "--raw", "--type", "B", "--as", "FB", "--replace"}).exitStatus,
        0);
    EXPECT_EQ(agat({"cat", "--raw", "--type", "B", image, "FB"}).output.substr(0, 3), "\1\2\3");
    EXPECT_EQ(agat({"put", image, other, "--raw"}).exitStatus, 2);
}

// put of a FILE.FIL stores the file it carries under the header's name, with its type, lock,
// service bytes and sectors as carried: get --fil gives the same FIL back. A B file's service
// bytes are stored as zero, with a note. What is no FIL is refused, nothing written.
TEST(AgatFil, PutStoresTheFileAFilCarries) {
    TempDir dir;
    const std::string image = dir.file("fil.dsk");
    ASSERT_EQ(agat({"new", image}).exitStatus, 0);
    const Bytes kService = {1, 2, 0, 0, 5, 6, 7, 8, 9};  // the list's bytes 5-6 are 0
    const Bytes game = expectedFil("GAME", kService, 0xA0, Bytes(130 * 256, 0x47));  // K, locked
    const std::string gamePath = dir.write("game.fil", game);
    const ProcessResult put = agat({"put", image, gamePath});
    EXPECT_EQ(put.error, "");
    ASSERT_EQ(put.exitStatus, 0);
    EXPECT_EQ(agat({"ls", image}).output, "title: \nK*  130  GAME\nfree: 396\n");
    ASSERT_EQ(agat({"get", "--fil", image, "GAME", "-o", dir.file("out")}).exitStatus, 0);
    EXPECT_EQ(readFileBytes(dir.file("out/GAME.FIL")), game);
    const std::string binary =
        dir.write("BIN.FIL", expectedFil("BIN", {9, 9, 0, 0, 9, 9, 9, 9, 9}, 0x04, Bytes(10, 1)));
    const ProcessResult noted = agat({"put", image, binary});
    EXPECT_EQ(noted.error, "agat: " + binary +
                               ": note: the service bytes of a file of type B are stored as 0, as "
                               "Agat copiers expect them\n");
    EXPECT_EQ(noted.exitStatus, 0);
    ASSERT_EQ(agat({"get", "--fil", image, "BIN", "-o", dir.file("out")}).exitStatus, 0);
    EXPECT_EQ(readFileBytes(dir.file("out/BIN.FIL")),
              expectedFil("BIN", Bytes(9, 0), 0x04, Bytes(10, 1)));
    const std::string asText = dir.write("note.fil", Bytes{'h', 'i'});
    EXPECT_EQ(agat({"put", image, asText, "--text"}).exitStatus, 0);
    EXPECT_EQ(agat({"cat", image, "NOTE.FIL"}).output, "hi");
    Bytes offset = expectedFil("X", Bytes(9, 0), 0x04, Bytes(256, 1));
    offset[32] = 1;
    const struct {
        const char* what;
        Bytes fil;
        std::string error;  // after "agat: FILE: "
    } refused[] = {
        {"a header alone", expectedFil("X", Bytes(9, 0), 0x04, {}),
         "40 bytes is no FIL: a 40-byte header and whole sectors of 256 bytes (--text stores it "
         "as a text)"},
        {"a sector cut short", Bytes(100, 0xC1),
         "100 bytes is no FIL: a 40-byte header and whole sectors of 256 bytes (--text stores "
         "it as a text)"},
        {"a list's sector offset", offset,
         "its header names a first list whose sector offset is not 0, so it carries no whole "
         "file"},
        {"no name", expectedFil("", Bytes(9, 0), 0x04, Bytes(256, 1)),
         "its header holds no name; --as gives it one"},
    };
    const Bytes before = readFileBytes(image);
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.write("bad.fil", c.fil);
        const ProcessResult result = agat({"put", image, path});
        EXPECT_EQ(result.error, "agat: " + path + ": " + c.error + "\n");
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(readFileBytes(image), before);
    }
}

// A binary's first four bytes are its load address and length: ls -l shows them after the
// name, --json as fields with whether they fit the file's sectors.
TEST(AgatFil, LsShowsWhereABinaryLoadsAndHowLongItIs) {
    TempDir dir;
    const std::string image = dir.file("bin.dsk");
    ASSERT_EQ(agat({"new", image}).exitStatus, 0);
    Bytes fits = {0x00, 0x08, 0x10, 0x00};
    fits.resize(20, 0xEA);
    const Bytes tooLong = {0x00, 0x60, 0x58, 0x02};  // 600 bytes in one sector
    for (const auto& [name, bytes] : {std::pair{"FITS", fits}, std::pair{"LONG", tooLong}}) {
        const std::string file = dir.write(std::string(name) + ".bin", bytes);
        ASSERT_EQ(agat({"put", image, file, "--raw", "--type", "B", "--as", name}).exitStatus, 0);
    }
    const std::string plain = dir.write("plain.bin", Bytes{0xEA, 0xEA, 0x60});
    ASSERT_EQ(agat({"put", image, plain, "--raw", "--type", "B", "--address", "$0C00"}).exitStatus,
              0);
    EXPECT_EQ(agat({"cat", "--raw", "--type", "B", image, "PLAIN.BIN"}).output.substr(0, 7),
              std::string("\x00\x0C\x03\x00\xEA\xEA\x60", 7));
    EXPECT_EQ(agat({"ls", "-l", image}).output,
              "title: \nB     1     256  FITS  A$0800 L$0010\nB     1     256  LONG  A$6000 "
              "L$0258\nB     1     256  PLAIN.BIN  A$0C00 L$0003\nfree: 522\n");
    EXPECT_EQ(agat({"put", image, plain, "--address", "$0C00"}).exitStatus, 2);
    EXPECT_EQ(agat({"put", image, plain, "--raw", "--type", "B", "--address", "$10000"}).exitStatus,
              2);
    const std::string json = agat({"ls", "--json", image}).output;
    EXPECT_NE(json.find("\"name\":\"FITS\",\"type\":\"B\",\"code\":4,\"locked\":false,"
                        "\"sectors\":1,\"address\":2048,\"length\":16,\"lengthFitsSectors\":true,"
                        "\"sectorsAgreeWithLists\":true}"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"address\":24576,\"length\":600,\"lengthFitsSectors\":false"),
              std::string::npos)
        << json;
}

// cp copies files sector for sector, name, type, lock and service bytes kept: each copy's FIL
// is the original's, between two images, between the volumes of one, and two copies the
// other way round at once both end well.
TEST(AgatCp, CopiesFilesOfAnyTypeWholeBetweenImagesAndVolumes) {
    VolumeBuilder source;
    source.file(codes("PROG"), 0x84, Bytes(300, 0xAA));
    source.file(codes("GAME"), 0x20, Bytes(130 * 256, 0x47));  // list (1,11), two lists
    source.textFile(codes("NOTE0"), codes("N0"));
    source.textFile(codes("NOTE1"), codes("N1"));
    for (std::uint8_t b = 3; b <= 11; ++b) source.sector({1, 11})[b] = b == 5 || b == 6 ? 0 : b;
    TempDir dir;
    const std::string from = dir.write("from.dsk", source.build());
    const std::string to = dir.file("to.dsk");
    ASSERT_EQ(agat({"new", to}).exitStatus, 0);
    const ProcessResult copied = agat({"cp", from, "PROG", "GAME", "NOTE", to});
    EXPECT_EQ(copied.error, "");
    ASSERT_EQ(copied.exitStatus, 0);
    const auto fils = [&](const std::string& image, const std::string& folder,
                          std::vector<std::string> parts) {
        std::vector<std::string> arguments{"get", "--fil", image};
        arguments.insert(arguments.end(), parts.begin(), parts.end());
        arguments.insert(arguments.end(), {"-o", dir.file(folder)});
        EXPECT_EQ(agat(arguments).exitStatus, 0);
        return folderFiles(dir.file(folder));
    };
    const auto original = fils(from, "a", {"PROG", "GAME", "NOTE0", "NOTE1"});
    EXPECT_EQ(original.size(), 4u);
    EXPECT_EQ(fils(to, "b", {"PROG", "GAME", "NOTE0", "NOTE1"}), original);
    EXPECT_EQ(agat({"cat", to, "NOTE"}).output, "N0N1");
    const ProcessResult again = agat({"cp", from, "PROG", to});
    EXPECT_EQ(again.error,
              "agat: " + to + ": PROG is on the image already (--replace replaces it)\n");
    EXPECT_EQ(again.exitStatus, 1);
    EXPECT_EQ(agat({"cp", from, "PROG", to, "--replace"}).exitStatus, 1) << "locked";
    // A split text whose part 1 the target has as a text of its own is copied not at all:
    // its part 0 alone would make that text its part.
    VolumeBuilder lone;
    lone.textFile(codes("NOTE1"), codes("MINE"));
    const Bytes loneImage = lone.build();
    const std::string held = dir.write("lone.dsk", loneImage);
    const ProcessResult joined = agat({"cp", from, "NOTE", held});
    EXPECT_EQ(joined.error,
              "agat: " + held + ": NOTE1 is on the image already (--replace replaces it)\n");
    EXPECT_EQ(joined.exitStatus, 1);
    EXPECT_EQ(readFileBytes(held), loneImage);
    EXPECT_EQ(agat({"cp", from, "PROG", to, "--replace", "--force"}).exitStatus, 0);
    // Two volumes of one image, and copies the other way round at the same time.
    Bytes two = VolumeBuilder().build();
    const Bytes first = readFileBytes(from);
    two.insert(two.begin(), first.begin(), first.end());
    const std::string both = dir.write("both.dsk", two);
    EXPECT_EQ(agat({"cp", both, "GAME", both, "--part", "2"}).exitStatus, 0);
    ASSERT_EQ(agat({"get", "--fil", "--part", "2", both, "GAME", "-o", dir.file("c")}).exitStatus,
              0);
    const Bytes copy = readFileBytes(dir.file("c/part2/GAME.FIL"));
    EXPECT_EQ(std::string(copy.begin(), copy.end()), original.at("GAME.FIL"));
    const std::string other = dir.file("other.dsk");
    ASSERT_EQ(agat({"new", other}).exitStatus, 0);
    const std::string x = dir.write("x.bin", Bytes{1, 2, 3});
    ASSERT_EQ(agat({"put", other, x, "--raw", "--type", "D", "--as", "X"}).exitStatus, 0);
    const std::vector<ProcessResult> opposite =
        runTogether({{AGAT_BINARY, {"cp", from, "NOTE", other}, ""},
                     {AGAT_BINARY, {"cp", other, "X", from}, ""}});
    for (const ProcessResult& run : opposite) EXPECT_EQ(run.exitStatus, 0) << run.error;
    EXPECT_EQ(agat({"cat", other, "NOTE"}).output, "N0N1");
    EXPECT_EQ(agat({"cat", "--raw", "--type", "D", from, "X"}).output.substr(0, 3), "\1\2\3");
    EXPECT_EQ(agat({"check", from}).output, "");
    EXPECT_EQ(agat({"check", other}).output, "");
}

// Two texts of the image can want one host name: the entry README and the joined parts README0 and
// README1. The entry keeps the plain name and the joined text gets "~2", so neither overwrites the
// other. The binaries in the volume cause no error.
TEST(AgatNames, GetAllWritesEveryTextOnceWithItsSiblingsAndTheEntryBesideItsParts) {
    TempDir dir;
    VolumeBuilder builder;
    const std::string image = dir.write("names.dsk", namesVolume(builder));
    const std::string out = dir.file("out");
    const ProcessResult result = agat({"get", "--all", image, "-o", out});
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(fileText(out + "/LETTER"), "DEAR");
    // The part number is dropped from the host name: LETTE0 is written as LETTE.
    EXPECT_EQ(fileText(out + "/LETTE"), "PART");
    EXPECT_EQ(fileText(out + "/README"), "OLD");
    // The space at the end of README0 survives the joining; if it were trimmed, this would read
    // "NEWONE".
    EXPECT_EQ(fileText(out + "/README~2"), "NEW ONE");
    EXPECT_EQ(fileText(out + "/BIN"), "TEXT");
    EXPECT_EQ(fileText(out + "/NOTE"), "N0");
    EXPECT_EQ(fileText(out + "/NOTEX"), "NX");
}

// The image starts with a plain entry README, not a split text, so the refusal has to look for
// both forms of the name.
TEST(AgatNames, PutBesideAnUnsplitTextIsRefusedAndReplaceGivesTheNewTextBack) {
    TempDir dir;
    VolumeBuilder builder;
    builder.textFile(codes("README"), codes("OLD"));
    const std::string image = dir.write("d.dsk", builder.build());
    const std::string file = dir.write("README", Bytes{'n', 'e', 'w', '\n'});
    const ProcessResult refused = agat({"put", image, file});
    EXPECT_EQ(refused.error,
              "agat: " + image + ": README is on the image already (--replace replaces it)\n");
    EXPECT_EQ(refused.exitStatus, 1);
    EXPECT_EQ(agat({"put", "--replace", image, file}).exitStatus, 0);
    EXPECT_EQ(agat({"cat", image, "README"}).output, "new\n");
    // put stores its text as numbered parts, so the entry README is gone and README0 stands in its
    // place. 526 free is 528 less one list and one data sector, which shows that the old text's
    // two sectors were given back.
    EXPECT_EQ(agat({"ls", image}).output, "title: \nT     1  README0\nfree: 526\n");
    // A new text whose name only begins another's is stored and read back.
    const std::string lette = dir.write("LETTE", Bytes{'x'});
    EXPECT_EQ(agat({"put", image, lette}).exitStatus, 0);
    EXPECT_EQ(agat({"cat", image, "LETTE"}).output, "x");
    EXPECT_TRUE(checkVolume(readFileBytes(image)).empty());
}

// The steps share one image and build on each other: a refused command must leave it unchanged for
// the next, and later names depend on earlier renames. Inserting or reordering steps changes the
// listings below.
TEST(AgatFiles, RenameLockUnlockAndRemoveWithTheRulesOfTheDos) {
    TempDir dir;
    VolumeBuilder builder;
    const std::string image = dir.write("names.dsk", namesVolume(builder));
    // Runs one command and returns its message without the "agat: IMAGE: " prefix. It also ties
    // the status to the message: silence must mean 0 and any message 1. A message with another
    // prefix comes back whole, so the comparison shows it.
    const auto errorOf = [&](const std::vector<std::string>& arguments) {
        const ProcessResult result = agat(arguments);
        EXPECT_EQ(result.exitStatus, result.error.empty() ? 0 : 1) << result.error;
        const std::string prefix = "agat: " + image + ": ";
        return result.error.starts_with(prefix) ? result.error.substr(prefix.size()) : result.error;
    };
    EXPECT_EQ(errorOf({"rm", image, "BIN"}),
              "BIN names 2 files (--entry 1 to 2 chooses one): 1 BIN (T, 1 sector), 2 BIN (B, 1 "
              "sector)\n");
    EXPECT_EQ(errorOf({"rm", image, "PROG"}), "PROG is locked (--force deletes it)\n");
    EXPECT_EQ(errorOf({"mv", image, "PROG", "CODE"}), "PROG is locked (agat unlock unlocks it)\n");
    // The lower-case name collides with NOTEX, so names are compared without regard to case, while
    // the message repeats the name as it was typed.
    EXPECT_EQ(errorOf({"mv", image, "LETTER", "notex"}), "notex is on the image already\n");
    // A text may not take a name that would hide another text, or be hidden by one.
    EXPECT_EQ(errorOf({"mv", image, "LETTER", "NOTE"}), "NOTE is on the image already\n");
    // The other direction: NOTE is stored as NOTE0 and would become LETTER0, which cat could not
    // reach by the name LETTER because the entry LETTER is found first.
    EXPECT_EQ(errorOf({"mv", image, "NOTE", "LETTER"}), "LETTER is on the image already\n");
    EXPECT_EQ(errorOf({"mv", image, "README", "READ"}), "");  // the split text stays where it is
    // Without --type this would be as ambiguous as the rm of BIN above; with it only the binary is
    // renamed.
    EXPECT_EQ(errorOf({"mv", image, "--type", "B", "BIN", "BINARY"}), "");
    // Renaming a split text renames its parts and keeps their numbers: NOTE0 becomes MEMO0. The
    // lock in the next step reaches MEMO0 through the name MEMO in the same way.
    EXPECT_EQ(errorOf({"mv", image, "NOTE", "MEMO"}), "");
    EXPECT_EQ(errorOf({"lock", image, "LETTER", "MEMO"}), "");
    EXPECT_EQ(errorOf({"unlock", image, "PROG"}), "");
    // Renaming and locking move no entry and use no sector: the order and the 507 free sectors are
    // those of the fresh volume.
    EXPECT_EQ(agat({"ls", image}).output,
              "title: \n"
              "T*    1  LETTER\n"
              "T     1  LETTE0\n"
              "T     1  READ\n"
              "T     1  README0\n"
              "T     1  README1\n"
              "T     1  BIN\n"
              "B     1  BINARY\n"
              "B     2  PROG\n"
              "T*    1  MEMO0\n"
              "T     1  NOTEX\n"
              "free: 507\n");
    // Every name is looked up before anything is deleted. LETTER is locked by now, yet only the
    // missing name is reported, and the next step still finds LETTER.
    EXPECT_EQ(errorOf({"rm", image, "LETTER", "NOSUCH"}), "NOSUCH: no such file\n");
    EXPECT_EQ(errorOf({"rm", image, "LETTER"}), "LETTER is locked (--force deletes it)\n");
    // README now means the parts README0 and README1, since the entry of that name became READ,
    // and *X matches only NOTEX. Four entries of 2 sectors go, so the free count rises from 507 to
    // 515.
    EXPECT_EQ(errorOf({"rm", "--force", image, "LETTER", "README", "*X"}), "");
    EXPECT_EQ(agat({"ls", image}).output,
              "title: \n"
              "T     1  LETTE0\n"
              "T     1  READ\n"
              "T     1  BIN\n"
              "B     1  BINARY\n"
              "B     2  PROG\n"
              "T*    1  MEMO0\n"
              "free: 515\n");
    EXPECT_TRUE(checkVolume(readFileBytes(image)).empty());
}

// Two volumes in one file, the second with a sector in use that nothing uses.
Bytes twoVolumes() {
    VolumeBuilder first, second;
    first.title(codes("ONE"));
    first.textFile(codes("A"), codes("1"));
    second.title(codes("TWO"));
    second.textFile(codes("B"), codes("2"));
    Bytes both = first.build();
    Bytes back = second.build();
    // A clear bit in the map means in use, and 0xBF has only bit 6 clear. The offset counts from
    // the start of one volume, so the byte has to be changed before the volumes are joined.
    back[freeMapByte({1, 6})] = 0xBF;  // (1,6) in use
    both.insert(both.end(), back.begin(), back.end());
    return both;
}

TEST(AgatTwoVolumes, LsCheckAndGetAllCoverBothVolumesUnlessPartNamesOne) {
    TempDir dir;
    const std::string image = dir.write("two.dsk", twoVolumes());
    // The second volume has 525 free where the first has 526, although both hold one small text:
    // the difference is the sector marked by hand.
    EXPECT_EQ(agat({"ls", image}).output,
              image + " part 1:\ntitle: ONE\nT     1  A\nfree: 526\n\n" + image +
                  " part 2:\ntitle: TWO\nT     1  B\nfree: 525\n");
    // The heading stays even when one part is listed, because the image still has two.
    EXPECT_EQ(agat({"ls", "--part", "1", image}).output,
              image + " part 1:\ntitle: ONE\nT     1  A\nfree: 526\n");
    const ProcessResult check = agat({"check", image});
    EXPECT_EQ(check.output,
              image +
                  " part 2: (1,6) is in use in the map, but nothing uses it (agat repair "
                  "frees it)\n");
    EXPECT_EQ(check.exitStatus, 1);
    // Part 1 has no finding of its own, so the status follows the chosen part and not the whole
    // file.
    EXPECT_EQ(agat({"check", "--part", "1", image}).exitStatus, 0);
    // The part --part chooses is named in check's findings as in ls's heading.
    const ProcessResult second = agat({"check", "--part", "2", image});
    EXPECT_EQ(second.output, image +
                                 " part 2: (1,6) is in use in the map, but nothing uses it (agat "
                                 "repair frees it)\n");
    EXPECT_EQ(second.exitStatus, 1);
    EXPECT_EQ(agat({"ls", "--part", "2", image}).output,
              image + " part 2:\ntitle: TWO\nT     1  B\nfree: 525\n");
    const std::string out = dir.file("out");
    EXPECT_EQ(agat({"get", "--all", image, "-o", out}).exitStatus, 0);
    EXPECT_EQ(fileText(out + "/A"), "1");
    // Files of the second volume go into a folder of their own, so equal names in both volumes
    // could not meet.
    EXPECT_EQ(fileText(out + "/part2/B"), "2");
    EXPECT_EQ(agat({"cat", image, "A"}).output, "1");  // part 1 by default
}

TEST(AgatFiles, WhatIsNoImageIsSaidSo) {
    TempDir dir;
    // A folder can often be opened like a file but not read like one, so it must not pass for an
    // image of 0 bytes.
    makeFolder(dir.file("folder"));
    const struct {
        std::string path;
        std::string error;
    } cases[] = {
        {dir.write("empty.dsk", Bytes{}), "image too short: 0 bytes, a volume needs 143,360"},
        {dir.write("one.dsk", Bytes{0}), "image too short: 1 byte, a volume needs 143,360"},
    };
    for (const auto& c : cases) {
        const ProcessResult result = agat({"ls", c.path});
        EXPECT_EQ(result.error, "agat: " + c.path + ": " + c.error + "\n");
        EXPECT_EQ(result.exitStatus, 1);
    }
    // Only the prefix and the absence of "short" are checked; the reason itself may be worded in
    // any way.
    const ProcessResult folder = agat({"ls", dir.file("folder")});
    EXPECT_TRUE(folder.error.starts_with("agat: " + dir.file("folder") + ": ")) << folder.error;
    EXPECT_EQ(folder.error.find("short"), std::string::npos) << folder.error;
    EXPECT_EQ(folder.exitStatus, 1);
}

// A cut is a finding of check wherever it falls, before the volume table or after it: on
// standard output, status 1, and nothing on standard error.
TEST(AgatCheck, ReportsEveryCutOnStandardOutput) {
    TempDir dir;
    VolumeBuilder builder;
    builder.textFile(codes("A"), codes("1"));
    const Bytes whole = builder.build();
    const struct {
        std::size_t length;
        std::vector<std::string> findings;  // each after "IMAGE: "
    } cases[] = {
        {0, {"image too short: 0 bytes, a volume needs 143,360"}},
        {1, {"image too short: 1 byte, a volume needs 143,360"}},
        {4096, {"image too short: 4,096 bytes, a volume needs 143,360"}},
        // The volume table and no more: the catalog is cut off, and with it what it names.
        {69888,
         {"image too short: 69,888 bytes, a volume needs 143,360",
          "the catalog: (17,15) is past the end of the image",
          "2 sectors are in use in the map but nothing uses them: (1,14) (1,15) "
          "(the catalog is damaged: files it no longer reaches may use them)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string path =
            dir.write("cut.dsk", Bytes(whole.begin(), whole.begin() + long(c.length)));
        const ProcessResult result = agat({"check", path});
        std::string expected;
        for (const std::string& finding : c.findings) expected += path + ": " + finding + "\n";
        EXPECT_EQ(result.output, expected);
        EXPECT_EQ(result.error, "");
        EXPECT_EQ(result.exitStatus, 1);
    }
}

// A length that is neither one volume nor two is probably no Agat image: every subcommand
// that opens it says so once an image and run, and goes on as it would.
TEST(AgatFiles, ALengthNoImageHasIsSaidOnceAndTheImageReadAllTheSame) {
    TempDir dir;
    VolumeBuilder first, second;
    first.title(codes("ONE"));
    first.textFile(codes("A"), codes("1"));
    second.title(codes("TWO"));
    Bytes two = first.build();
    const Bytes back = second.build();
    two.insert(two.end(), back.begin(), back.end());
    Bytes longer = two;
    // Two volumes take 286,720 bytes, so 13,280 zeros follow them here; the image below has 40
    // zeros after its one volume.
    longer.resize(300000, 0);
    Bytes slightlyLonger = first.build();
    slightlyLonger.resize(143400, 0);
    const std::string big = dir.write("big.dsk", longer);
    const std::string odd = dir.write("odd.dsk", slightlyLonger);
    const std::string bigWarning =
        "agat: " + big + ": 300,000 bytes is no Agat image size; read as two volumes\n";

    // Listed twice in one run, each of its two volumes opened on its own: said once.
    const ProcessResult ls = agat({"ls", big, big});
    EXPECT_EQ(ls.error, bigWarning);
    EXPECT_EQ(ls.exitStatus, 0);
    // The second volume holds no file, which makes its 528 the free count of an empty volume.
    const std::string listing = big + " part 1:\ntitle: ONE\nT     1  A\nfree: 526\n\n" + big +
                                " part 2:\ntitle: TWO\nfree: 528\n";
    EXPECT_EQ(ls.output, listing + "\n" + listing);

    // The warning is no finding: check prints nothing on standard output and ends with 0. The rm
    // case must stay last, as it takes away the text A that a cat case reads from the same file.
    const struct {
        std::vector<std::string> arguments;
        std::string error;
        std::string output;
        int status;
    } cases[] = {
        {{"check", big}, bigWarning, "", 0},
        {{"cat", big, "A"}, bigWarning, "1", 0},
        {{"cat", odd, "A"},
         "agat: " + odd + ": 143,400 bytes is no Agat image size; read as one volume\n",
         "1",
         0},
        {{"rm", big, "A"}, bigWarning, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        const ProcessResult result = agat(c.arguments);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(result.output, c.output);
        EXPECT_EQ(result.exitStatus, c.status);
    }

    // One volume or two exactly are image sizes, and nothing is said of them.
    const std::string one = dir.write("one.dsk", first.build());
    const std::string both = dir.write("two.dsk", two);
    for (const std::string& image : {one, both}) {
        const ProcessResult result = agat({"ls", image});
        EXPECT_EQ(result.error, "");
        EXPECT_EQ(result.exitStatus, 0);
    }
}

}  // namespace

namespace {

// A medium that takes no more (here a file size limit below the catalog track): the write
// is named by its sector and the host's reason, and the image is left as it was.
TEST(AgatFiles, AnImageWriteThatFailsIsNamedWithItsSectorAndTheReason) {
    if (const char* why = whyNoFileSizeLimit()) GTEST_SKIP() << why;
    TempDir dir;
    VolumeBuilder builder;
    // The bytes are kept so that the image can be compared with them after the failed run.
    const Bytes before = namesVolume(builder);
    const std::string image = dir.write("names.dsk", before);
    ProcessOptions options;
    // The first write of rm goes to track 17 sector 15, at byte 73,472 and so beyond the limit.
    // The image itself is longer than the limit too, but the test has written it before the
    // limited run starts.
    options.fileSizeLimit = 60000;  // the catalog track starts at 69,632
    const ProcessResult result = runProcess(AGAT_BINARY, {"rm", image, "LETTER"}, "", options);
    EXPECT_EQ(result.error,
              "agat: " + image + ": write failed at track 17 sector 15: File too large\n");
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(readFileBytes(image), before);
}

}  // namespace
