#include "help_texts.h"

const char* const AGAT_HELP =
    "Usage: agat SUBCOMMAND [ARGUMENT...]\n"
    "       agat --help | --version | SUBCOMMAND --help\n"
    "\n"
    "Works on Agat disk images from scripts: text in UTF-8 or code page 866, results on\n"
    "standard output, diagnostics on standard error, exit status 0 when everything was\n"
    "done, 1 when something asked for was not found, refused or damaged, 2 for a usage\n"
    "error. Images are opened for reading only.\n"
    "\n"
    "Subcommands:\n"
    "  ls IMAGE... [--part 1|2] [--json]   the title, the files and the free sectors\n"
    "  cat IMAGE NAME [--part 1|2] [--encoding utf-8|cp866] [--crlf]\n"
    "                                      a text file on standard output\n"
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
