#pragma once

#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "file_lookup.h"
#include "read_operations.h"
#include "subcommand_options.h"
#include "text_decoding.h"

struct ToolContext;

// Which operands of a subcommand name files of the host; the others are names of the
// catalog, whose * and ? are agat's own patterns. Values of options are never file operands.
enum class FileOperands {
    all,            // images and PC files
    image,          // the image alone; names of the catalog follow it
    imagesWithAll,  // all with --all (images), otherwise the image alone
};

// A subcommand's command line, when it asks for no help and is well formed (its --part 1
// or 2, its --encoding utf-8 or cp866, its --entry a number from 1), with its file operands
// in place of what they stand for where the host's shell leaves * and ? to the program
// (Windows; see HostFiles::filesMatching), those after "--" too. Otherwise nothing: the help
// or the usage error has been written and `status` is the exit status.
std::optional<CommandLine> parseSubcommand(ToolContext& tool,
                                           const std::vector<std::string>& arguments,
                                           const SubcommandOptions& options, FileOperands files,
                                           const char* help, const char* subcommand, int& status);
// The --part of a parsed command line: 1 when none was given.
unsigned partOf(const CommandLine& line);
// The --encoding of a parsed command line: UTF-8 when none was given.
TextEncoding encodingOf(const CommandLine& line);
// The form --raw, --encoding and --crlf of a parsed command line ask for.
OutputForm outputFormOf(const CommandLine& line);
// Which entries the names of a parsed command line look at: texts, or with --raw or for a
// command that works on every type (`anyType`) every entry; --type, --exact and --entry as
// given.
NameQuery queryOf(const CommandLine& line, bool anyType);
