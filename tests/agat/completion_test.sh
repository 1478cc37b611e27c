#!/usr/bin/env bash
# Checks agat's bash completion as bash uses it: sources the file, sets up the command line
# as bash does when Tab is pressed (COMP_WORDS, COMP_CWORD), calls the function the file
# registers for agat and compares what it offers, sorted, with what each case expects.
#
#   tests/agat/completion_test.sh completion/agat.bash
set -u
# The completion needs what bash 4 brought (mapfile, compopt), as bash-completion does.
if ((BASH_VERSINFO[0] < 4)); then
  echo "skipped: bash $BASH_VERSION is older than 4, which agat's completion needs"
  exit 77
fi
source "$1" || exit 1
[[ $(complete -p agat 2>/dev/null) =~ -F\ ([^ ]+)\ agat$ ]] ||
  { echo "the file registers no completion function for agat"; exit 1; }
complete_agat=${BASH_REMATCH[1]}

# A folder of files to complete: an image, a text, a subfolder, a name that looks like an
# option.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
touch disk.dsk notes.txt ./-x.txt
mkdir docs

failures=0
# check EXPECTED WORD...: the words of the command line, the last one being completed.
check() {
  local expected=$1
  shift
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  COMP_LINE="$*"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  "$complete_agat" agat "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd ' ' -)
  if [[ $got != "$expected" ]]; then
    echo "agat ${COMP_WORDS[*]:1}<Tab>: offered '$got', expected '$expected'"
    failures=$((failures + 1))
  fi
}

# Subcommands and the program's own options.
check "lock ls" agat l
check "unlock" agat u
check "repair rm" agat r
check "cat check" agat c
check "--help --no-sync --version --wait" agat -
# The global --wait before the subcommand: its number is not offered, the subcommand after.
check "" agat --wait ""
check "lock ls" agat --wait 5 l
check "--help --json --part -l" agat --wait 5 ls -
# Options of each subcommand.
check "--help --json --part -l" agat ls -
check "--encoding --entry --exact" agat cat --e
check "--all --crlf --encoding --entry --exact --force --help --part --raw --type -o" agat get -
check "--replace" agat put --r
check "--help --lossy --title" agat new --
check "--help --part --verbose" agat check --
check "--dry-run --help --part" agat repair disk.dsk --
check "--dry-run" agat repair --d
check "--entry --exact --force --help --part --type" agat rm disk.dsk --
check "--entry --help --part --type" agat lock disk.dsk -
check "--entry" agat mv disk.dsk --en
check "--entry" agat unlock disk.dsk A --e
check "" agat ls --w
# Values: --part, --encoding, --type, with a blank or "=" before them.
check "1 2" agat ls --part ""
check "1 2" agat ls --part = ""
check "2" agat cat disk.dsk --part = 2
check "cp866 utf-8" agat cat disk.dsk A --encoding ""
check "utf-8" agat put disk.dsk notes.txt --encoding u
check "A B D K P S T" agat mv disk.dsk A B --type ""
check "B" agat unlock disk.dsk --type B
# Free text and numbers have nothing to offer.
check "" agat put disk.dsk notes.txt --as ""
check "" agat new new.dsk --title ""
check "" agat cat disk.dsk NOTE --entry ""
# Files, folders after -o, and everything after "--" as a file.
check "disk.dsk docs" agat ls d
check "notes.txt" agat put disk.dsk n
check "docs" agat get disk.dsk A -o ""
check "-odocs" agat get disk.dsk A -od
check "-x.txt" agat cat disk.dsk -- -
check "-x.txt" agat ls -- --part -
check "$scratch/disk.dsk" agat check "$scratch/di"

if ((failures > 0)); then
  echo "$failures completion cases failed"
  exit 1
fi
echo "every completion case offered what it should"
