#include "help_texts.h"

const char* const AGAT_HELP =
    "Usage: agat SUBCOMMAND [ARGUMENT...]\n"
    "       agat --help | --version | SUBCOMMAND --help\n"
    "\n"
    "Works on Agat disk images from scripts: text in UTF-8 or code page 866, results on\n"
    "standard output, diagnostics on standard error, exit status 0 when everything was\n"
    "done, 1 when something asked for was not found, refused or damaged, 2 for a usage\n"
    "error. Images are opened for reading only, but by put, rm and new.\n"
    "\n"
    "Subcommands:\n"
    "  ls IMAGE... [--part 1|2] [--json]   the title, the files and the free sectors\n"
    "  cat IMAGE NAME [--part 1|2] [--encoding utf-8|cp866] [--crlf]\n"
    "                                      a text file on standard output\n"
    "  get IMAGE NAME... [-o DIR] [--encoding utf-8|cp866] [--crlf] [--force] [--part 1|2]\n"
    "  get --all IMAGE... [-o DIR] [...]   text files into files\n"
    "  put IMAGE FILE... [--as NAME] [--encoding utf-8|cp866] [--lossy] [--replace]\n"
    "                    [--create] [--part 1|2]\n"
    "                                      text files onto the image\n"
    "  new IMAGE [--title TEXT]            a blank volume\n"
    "  check IMAGE... [--part 1|2]         what is wrong with a volume\n"
    "  rm IMAGE NAME... [--part 1|2]       delete files (all the parts of a split text)\n"
    "See agat(1).\n";

const char* const LS_HELP =
    "Usage: agat ls IMAGE... [--part 1|2] [--json]\n"
    "\n"
    "Lists each image's volume: a line \"title: TITLE\", one line per file (type letter, *\n"
    "when locked, sector count, name) and a line \"free: N\" with the free sectors. With\n"
    "several images each listing starts with a line \"IMAGE:\". Names are shown in the\n"
    "terminal's encoding, look-alike Latin capitals as stored.\n"
    "--part 2    the second volume of an image that holds two\n"
    "--json      one JSON object per image and line: {\"image\", \"part\", \"title\", \"free\",\n"
    "            \"entries\": [{\"name\", \"type\", \"code\", \"locked\", \"sectors\"}]}\n";

const char* const CAT_HELP =
    "Usage: agat cat IMAGE NAME [--part 1|2] [--encoding utf-8|cp866] [--crlf]\n"
    "\n"
    "Writes the text file NAME to standard output, by default in UTF-8 with LF line ends.\n"
    "Latin letters match without their case, Cyrillic capitals shaped like Latin ones\n"
    "match those. A NAME without part digit whose parts NAME0, NAME1, ... exist gives the\n"
    "parts one after the other, the text the importer split.\n"
    "--encoding cp866   the text in code page 866\n"
    "--crlf             CR LF line ends\n";

const char* const GET_HELP =
    "Usage: agat get IMAGE NAME... [-o DIR] [--encoding utf-8|cp866] [--crlf] [--force]\n"
    "                [--part 1|2]\n"
    "       agat get --all IMAGE... [-o DIR] [...]\n"
    "\n"
    "Writes text files of the image into files in DIR (the current folder unless -o; made\n"
    "when missing), by default in UTF-8 with LF line ends. A NAME without part digit whose\n"
    "parts NAME0, NAME1, ... exist becomes one file, the parts joined; a gap in the parts is\n"
    "an error that names the missing one. --all takes every text file, parts joined; with\n"
    "several images each one's files go into DIR/IMAGE-NAME-WITHOUT-EXTENSION/. Files are\n"
    "named after the entries, with characters no file name may hold turned into _, and\n"
    "two entries of one name become NAME and NAME~2. An existing file is left alone (an\n"
    "error) unless --force.\n";

const char* const PUT_HELP =
    "Usage: agat put IMAGE FILE... [--as NAME] [--encoding utf-8|cp866] [--lossy]\n"
    "                [--replace] [--create] [--part 1|2]\n"
    "\n"
    "Stores each text FILE on the image as the importer does: named after the file (at\n"
    "most 8 characters and an extension of 3) with a part digit, NAME0, NAME1, ..., each\n"
    "part at most 80 sectors, the map written last. FILE is read as UTF-8 (a byte-order\n"
    "mark dropped) unless --encoding cp866; any line ends. A character the Agat has no code\n"
    "for (the letter YO, a tab, { | } ~ `, typographic quotes and dashes, ...) refuses the\n"
    "file, the first few named with their lines. A FILE whose parts are on the image\n"
    "already is refused. Other files are still stored. Each FILE is read to its end,\n"
    "whatever it is (a regular file, a pipe, a FIFO, a device); - reads standard input\n"
    "and needs --as.\n"
    "--as NAME   the name to store under (one FILE), at most 29 characters\n"
    "--lossy     store the nearest character the Agat has instead (the table is in agat(1))\n"
    "--replace   store the new text, then delete the old one (first, when the two do not\n"
    "            fit together)\n"
    "--create    make IMAGE as a blank volume when there is none\n";

const char* const NEW_HELP =
    "Usage: agat new IMAGE [--title TEXT]\n"
    "\n"
    "Makes a blank one-volume image, byte for byte the one the importer formats (528 free\n"
    "sectors, 105 free catalog entries), with TEXT (at most 30 characters) as its title.\n"
    "An existing file is left alone.\n";

const char* const CHECK_HELP =
    "Usage: agat check IMAGE... [--part 1|2]\n"
    "\n"
    "Reports what is wrong with each image's volume, one line a finding, \"IMAGE: finding\",\n"
    "naming the entry and the sector: sectors a file uses that the map calls free, sectors\n"
    "used twice, sectors in use in the map that nothing uses (the boot track aside), catalog\n"
    "chains and lists that loop, leave the volume or run past the end of the image. Nothing\n"
    "for a sound volume. Exit status 1 when anything is found.\n";

const char* const RM_HELP =
    "Usage: agat rm IMAGE NAME... [--part 1|2]\n"
    "\n"
    "Deletes the files NAME, and every part of a split text named without its part digit,\n"
    "as the Agat's DOS does: the deleted mark in the catalog first, the sectors freed in the\n"
    "map last, so an interrupted delete can leave sectors in use that no file uses but never\n"
    "frees a sector still in use. When a NAME is not there, nothing is deleted.\n";
