/*
 * Holds the usage texts of the program and its subcommands as constant C strings. AgatTool prints
 * the general one itself, while cat, get and check hand theirs to parseSubcommand together with
 * their option rules. The adjacent literals of a text join with nothing between them, so a line
 * without its own \n would run into the next. A const at namespace scope is local to its source
 * file unless an extern declaration comes first, so this include has to bring one for other files
 * to link to the texts.
 */
#include "help_texts.h"

// Shown when the first argument left after the global options is --help or -h. --wait works on
// either side of the subcommand because takeWait removes it before dispatch, looking no further
// than a "--". Its value may have decimals: 1.5 gives 1000 ms for the whole part and "5" padded to
// "500", so 1500 ms, and digits past the third are dropped.
const char* const AGAT_HELP =
    "Usage: agat SUBCOMMAND [ARGUMENT...]\n"
    "       agat --help | --version | SUBCOMMAND --help\n"
    "       agat [--wait SECONDS] SUBCOMMAND ...\n"
    "\n"
    "Works on Agat disk images from scripts: text in UTF-8 or code page 866, results on\n"
    "standard output, diagnostics on standard error, exit status 0 when everything was\n"
    "done, 1 when something asked for was not found, refused or damaged, 2 for a usage\n"
    "error. Images are opened for reading only, but by put, rm, mv, lock, unlock and new.\n"
    "Each run holds its image (writers alone, readers side by side) and waits up to 30 s\n"
    "for another program that holds it; --wait SECONDS, before or after the subcommand,\n"
    "sets the wait, --wait 0 fails at once.\n"
    "\n"
    "Subcommands:\n"
    "  ls IMAGE... [--part 1|2] [--json] [-l]\n"
    "                                      the title, the files and the free sectors\n"
    "  cat IMAGE NAME... [--part 1|2] [--encoding utf-8|cp866] [--crlf] [--raw] [--exact]\n"
    "                    [--entry K]\n"
    "                                      text files on standard output\n"
    "  get IMAGE NAME... [-o DIR] [--encoding utf-8|cp866] [--crlf] [--force] [--part 1|2]\n"
    "                    [--raw] [--exact] [--entry K]\n"
    "  get --all IMAGE... [-o DIR] [...]   text files into files\n"
    "  put IMAGE FILE... [--as NAME] [--encoding utf-8|cp866] [--lossy] [--replace]\n"
    "                    [--create] [--part 1|2]\n"
    "                                      text files onto the image\n"
    "  new IMAGE [--title TEXT] [--lossy]  a blank volume\n"
    "  check IMAGE... [--part 1|2]         what is wrong with a volume\n"
    "  rm IMAGE NAME... [--part 1|2] [--force] [--type T] [--exact] [--entry K]\n"
    "                                      delete files (all the parts of a split text)\n"
    "  mv IMAGE OLD NEW [--part 1|2] [--type T] [--entry K]\n"
    "                                      rename a file\n"
    "  lock IMAGE NAME... [--part 1|2] [--type T] [--entry K]\n"
    "                                      lock files; unlock unlocks them\n"
    "NAME of cat, get and rm may hold * and ? (quote them from the shell). Texts that share\n"
    "a name (one file imported twice) are refused, listed with their numbers K; --entry K\n"
    "with that one NAME chooses the k-th.\n"
    "See agat(1).\n";

// Scripts can depend on the title and free lines and on the JSON keys, so this text and the output
// of ls have to change together. The quotes of the JSON sample are escaped, which makes those
// source lines longer than the printed ones.
const char* const LS_HELP =
    "Usage: agat ls IMAGE... [--part 1|2] [--json] [-l]\n"
    "\n"
    "Lists each volume: a line \"title: TITLE\", one line per file (type letter, *\n"
    "when locked, sector count, name) and a line \"free: N\" with the free sectors. With\n"
    "several images, or an image of two volumes, each listing starts with a line \"IMAGE:\"\n"
    "or \"IMAGE part N:\". Names are shown in the terminal's encoding, look-alike Latin\n"
    "capitals as stored, control codes as their pictures.\n"
    "--part N    only volume N of an image (both are listed otherwise)\n"
    "-l          each file's length in bytes after its sector count\n"
    "--json      one JSON object per volume and line: {\"image\", \"part\", \"title\", \"free\",\n"
    "            \"entries\": [{\"name\", \"type\", \"code\", \"locked\", \"sectors\"}]}, with\n"
    "            \"bytes\" in each entry when -l is given\n";

// --encoding cp866 takes effect only when standard output is not a console, since writeNamedFiles
// switches a console to UTF-8. As an example of the k-th text, two entries NAME0 and two NAME1
// make two texts, and --entry 2 joins the second of each; two NAME0 with one NAME1 make none.
// --entry with two NAMEs is a usage error.
const char* const CAT_HELP =
    "Usage: agat cat IMAGE NAME... [--part 1|2] [--encoding utf-8|cp866] [--crlf] [--raw]\n"
    "                [--exact] [--entry K]\n"
    "\n"
    "Writes the text files NAME to standard output, one after another, by default in UTF-8\n"
    "with LF line ends. Latin letters match without their case, Cyrillic capitals shaped\n"
    "like Latin ones match those. An entry of the name itself comes first; else the parts\n"
    "NAME0, NAME1, ... of a text the importer split, joined (a gap in them is an error).\n"
    "A NAME holding * or ? that no entry has is a pattern: its matches in catalog order.\n"
    "Several texts of one name (the importer never looks a name up) are refused, listed\n"
    "with their numbers; the k-th entry of each part digit makes the k-th text, and a name\n"
    "whose part digits have unequal numbers of entries makes none.\n"
    "--encoding cp866   the text in code page 866\n"
    "--crlf             CR LF line ends\n"
    "--raw              the stored bytes of a file of any type, its data sectors whole\n"
    "--exact            * and ? are characters of the name, never a pattern\n"
    "--entry K          the k-th, in catalog order, of the texts that share the one NAME\n";

// The folder per image depends on how many images are given, not on --all alone: one image writes
// straight into DIR, while a/x.dsk and b/x.dsk go to DIR/x and DIR/x~2. Without --all only the
// first operand is an image and the others are names. --entry with --all is a usage error, because
// entryOutOfPlace is then given 0 names.
const char* const GET_HELP =
    "Usage: agat get IMAGE NAME... [-o DIR] [--encoding utf-8|cp866] [--crlf] [--force]\n"
    "                [--part 1|2] [--raw] [--exact] [--entry K]\n"
    "       agat get --all IMAGE... [-o DIR] [...]\n"
    "\n"
    "Writes text files of the image into files in DIR (the current folder unless -o; made\n"
    "when missing), by default in UTF-8 with LF line ends. NAME is found as cat finds it;\n"
    "a pattern gives one file for each match. --all takes every text file, parts joined,\n"
    "of every volume, the second volume's into DIR/part2; with several images each one's\n"
    "files go into DIR/IMAGE-NAME-WITHOUT-EXTENSION/. Files are named after the entries,\n"
    "with characters no file name may hold turned into _ and a _ after a name Windows\n"
    "keeps for a device (CON_, lpt1_.txt), and two texts of one name become NAME and\n"
    "NAME~2. A name whose part digits have unequal numbers of entries makes no text: --all\n"
    "writes each entry as a file of its own (NAME0, NAME0~2, NAME1), says so, and ends\n"
    "with status 1. An existing file is left alone (an error) unless --force.\n"
    "Each file is written under a temporary name beside it and appears only when\n"
    "complete: a get that fails or is stopped leaves no part of a file under its name,\n"
    "and the file --force would replace untouched.\n"
    "--raw      the stored bytes of files of any type (with --all: every file)\n"
    "--entry K  the k-th of the texts that share the one NAME, as in cat\n";

// A lone - reaches put as an operand because the parser takes only longer arguments starting with
// - for options; a file called -x needs -- before it. With parts filled to the limit, a text of
// 200 sectors takes three, of 80, 80 and 40, named NAME0 to NAME2. Finding room and entries for
// all three before the first write is what lets a FILE be stored whole or not at all.
const char* const PUT_HELP =
    "Usage: agat put IMAGE FILE... [--as NAME] [--encoding utf-8|cp866] [--lossy]\n"
    "                [--replace [--force]] [--create] [--part 1|2]\n"
    "\n"
    "Stores each text FILE on the image as the importer does: named after the file (at\n"
    "most 8 characters and an extension of 3) with a part digit, NAME0, NAME1, ..., each\n"
    "part at most 80 sectors, the map written last. FILE is read as UTF-8 (a byte-order\n"
    "mark dropped) unless --encoding cp866; any line ends. A character the Agat has no code\n"
    "for (the letter YO, a tab, { | } ~ `, typographic quotes and dashes, ...) refuses the\n"
    "file, the first few named with their lines. A FILE whose name is on the image already\n"
    "as a text, or as parts of one, is refused. Each FILE is stored whole or not at all:\n"
    "room and catalog entries for all its parts are found before anything is written, and\n"
    "other files are still stored. Every FILE is read to its end before the image is held,\n"
    "whatever it is (a regular file, a pipe, a FIFO, a device); - reads standard input and\n"
    "needs --as. A volume whose catalog is damaged is not written to.\n"
    "--as NAME   the name to store under (one FILE), at most 29 characters\n"
    "--lossy     store the nearest character the Agat has instead (the table is in agat(1))\n"
    "--replace   store the new text, then delete the old one, parts or not (first, when\n"
    "            the two do not fit together), as rm does: not a locked one, nor a name\n"
    "            that names several texts\n"
    "--force     with --replace, replace a locked text too\n"
    "--create    make IMAGE as a blank volume when there is none\n";

// A title may begin with -, since the parser takes the argument after --title as its value
// whatever it looks like. The counts of free sectors and entries describe the blank volume's
// format, so a change to that format has to be carried over here. The rules for characters and
// --lossy lean on the put text.
const char* const NEW_HELP =
    "Usage: agat new IMAGE [--title TEXT] [--lossy]\n"
    "\n"
    "Makes a blank one-volume image, byte for byte the one the importer formats (528 free\n"
    "sectors, 105 free catalog entries), with TEXT (at most 30 characters, one line) as its\n"
    "title. An existing file is left alone.\n"
    "--title TEXT   the title, in the terminal's encoding; a character the Agat has no code\n"
    "               for refuses it, as in put\n"
    "--lossy        store the nearest character the Agat has instead, as put --lossy does\n";

// Findings are results, so checkImages writes them to standard output and not as diagnostics. A
// volume cut before its table of contents still gives a finding. Sectors in use that nothing uses
// can be what an interrupted rm left behind. Texts that share a name get a note, which leaves the
// status unchanged.
const char* const CHECK_HELP =
    "Usage: agat check IMAGE... [--part 1|2]\n"
    "\n"
    "Reports what is wrong with each volume of each image (both of an image of two, unless\n"
    "--part), one line a finding, \"IMAGE: finding\" (\"IMAGE part N: finding\" for an image\n"
    "of two), naming the entry and the sector: sectors a file uses that the map calls free,\n"
    "sectors used twice, sectors in use in the map that nothing uses (the boot track\n"
    "aside), catalog chains and lists that loop, leave the volume or run past the end of\n"
    "the image. Nothing for a sound volume. Exit status 1 when anything is found.\n";

// The order of steps matters: were the sectors freed first, an interruption could leave a live
// catalog entry pointing at sectors the map offers to the next file. The notes of check print
// ready rm commands with --part 2 and --entry K, so a change to these spellings has to reach
// sharedNameNote too.
const char* const RM_HELP =
    "Usage: agat rm IMAGE NAME... [--part 1|2] [--force] [--type T] [--exact] [--entry K]\n"
    "\n"
    "Deletes the files NAME of any type, and every part of a split text named without its\n"
    "part digit, as the Agat's DOS does: the deleted mark in the catalog first, the sectors\n"
    "freed in the map last, so an interrupted delete can leave sectors in use that no file\n"
    "uses but never frees a sector still in use. When a NAME is not there, names several\n"
    "files (of several types, or texts of one name), or a file is locked, nothing is\n"
    "deleted. NAME may be a pattern, as cat's.\n"
    "--force    delete locked files too\n"
    "--type T   only files of type T (T A B S P K D)\n"
    "--exact    * and ? are characters of the name\n"
    "--entry K  only the k-th, in catalog order, of the files that share the one NAME\n";

// A split text OLD0, OLD1 becomes NEW0, NEW1. No pattern is offered for OLD: the general help
// gives * and ? to cat, get and rm alone.
const char* const MV_HELP =
    "Usage: agat mv IMAGE OLD NEW [--part 1|2] [--type T] [--entry K]\n"
    "\n"
    "Renames the file OLD (of any type; the parts of a split text keep their digits) to NEW,\n"
    "unless NEW is taken or OLD is locked.\n"
    "--entry K  the k-th, in catalog order, of the files that share the name OLD\n";

// By these texts the lock stops a plain rm, a mv and a put --replace, while rm --force and put
// --replace --force override it.
const char* const LOCK_HELP =
    "Usage: agat lock IMAGE NAME... [--part 1|2] [--type T] [--entry K]\n"
    "\n"
    "Locks the files NAME (every part of a split text), as the Agat's DOS does: a locked file\n"
    "is shown with * and neither deleted nor renamed. agat unlock unlocks them.\n"
    "--entry K  the k-th, in catalog order, of the files that share the one NAME\n";

// Takes the same options as lock, so the two usage lines should stay in step. mv has no --force,
// which makes unlocking the way to rename a locked file.
const char* const UNLOCK_HELP =
    "Usage: agat unlock IMAGE NAME... [--part 1|2] [--type T] [--entry K]\n"
    "\n"
    "Unlocks the files NAME (every part of a split text).\n"
    "--entry K  the k-th, in catalog order, of the files that share the one NAME\n";
