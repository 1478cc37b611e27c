#!/usr/bin/env bash
# Checks agat's bash completion as bash uses it: sources the file, sets up the command line
# as bash does when Tab is pressed (COMP_WORDS, COMP_CWORD), calls the function the file
# registers for agat and compares what it offers, sorted, with what each case expects.
#
#   tests/agat/completion_test.sh completion/agat.bash build/bin/agat
#
# Names on an image come from the agat given, which is put first on PATH.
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
[[ -x ${2-} ]] || { echo "no agat to list images with: ${2-(none given)}"; exit 1; }
PATH=$(cd "$(dirname "$2")" && pwd):$PATH
# Names are quoted as printf %q quotes them, which keeps Cyrillic as it is in a UTF-8 locale.
utf8_locale=""
for locale in C.UTF-8 C.utf8 en_US.UTF-8; do
  if locale -a 2>/dev/null | grep -qix "${locale/UTF-8/utf-\?8}"; then
    utf8_locale=$locale
    break
  fi
done
[[ -n $utf8_locale ]] && export LC_ALL=$utf8_locale

# A folder of files to complete: an image, a text, a subfolder, a name that looks like an
# option.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
touch disk.dsk notes.txt ./-x.txt
mkdir docs

# Images to complete names on, kept out of the folder whose files are completed: one volume
# with names to quote, a split text (BIG0, BIG1), a name with a control code, one that
# starts with "-"; and an image of two volumes.
store=$(mktemp -d)
trap 'rm -rf "$scratch" "$store"' EXIT
names=$store/names.dsk
two=$store/two.dsk
printf 'some text\n' >"$store/short.txt"
for ((i = 0; i < 1000; i++)); do printf 'line %04d of a text that takes 81 sectors\n' $i; done \
  >"$store/long.txt"
# write_codes OFFSET HEX...: Agat codes agat cannot put, written into the catalog.
write_codes() {
  local offset=$1
  shift
  printf '%b' "$(printf '\\x%s' "$@")" |
    dd of="$names" bs=1 seek="$offset" conv=notrunc status=none
}
{
  agat new "$names" &&
    for name in ABCD BELL LETTER LEDGER "MY NOTE" "IT'S" '$HOME' ДЖЕМ -DASH; do
      agat put "$names" "$store/short.txt" --as "$name" || exit 1
    done &&
    agat put "$names" "$store/long.txt" --as BIG &&
    agat new "$store/empty.dsk" &&
    agat new "$store/first.dsk" && agat put "$store/first.dsk" "$store/short.txt" --as FIRST &&
    agat new "$store/second.dsk" && agat put "$store/second.dsk" "$store/short.txt" --as SECOND &&
    cat "$store/first.dsk" "$store/second.dsk" >"$two"
} >/dev/null || { echo "agat could not make the images"; exit 1; }
# The catalog's first sector is track 17 sector 15 (byte 73472); its entries, 35 bytes each,
# start at byte 11 and hold their name from their byte 3. ABCD0 becomes A*B?0, BELL0 B BEL LL0.
write_codes $((73472 + 11 + 3)) c1 aa c2 bf
write_codes $((73472 + 11 + 35 + 3 + 1)) 87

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
check "cat check cp" agat c
check "--help --no-sync --version --wait" agat -
# The global --wait before the subcommand: its number is not offered, the subcommand after.
check "" agat --wait ""
check "lock ls" agat --wait 5 l
check "--help --json --names --part -l" agat --wait 5 ls -
# Options of each subcommand.
check "--help --json --names --part -l" agat ls -
check "--encoding --entry --exact" agat cat --e
check "--all --crlf --encoding --entry --exact --fil --force --help --part --raw --type -o" agat get -
check "--raw --replace" agat put --r
check "--help --lossy --title" agat new --
check "--help --part --verbose" agat check --
check "--dry-run --help --part --revive" agat repair disk.dsk --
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

# Names on the image after the image of cat, get, rm, lock, unlock and mv's OLD: quoted for
# the shell, a split text once, none with a control code, none that starts with "-" before
# a "--".
every_name="A\\*B\\? BIG IT\\'S LEDGER LETTER MY\\ NOTE \\\$HOME"
[[ -n $utf8_locale ]] && every_name+=" ДЖEM"
check "$every_name" agat cat "$names" ""
check "LEDGER LETTER" agat cat "$names" LE
check "LEDGER LETTER" agat get "$names" le
check "MY\\ NOTE" agat rm "$names" M
check "IT\\'S" agat lock "$names" I
check "A\\*B\\?" agat unlock "$names" A
check "\\\$HOME" agat cat "$names" '\$'
check "LEDGER LETTER" agat mv "$names" LE
check "BIG" agat cat "$names" B
# What is typed is taken as the shell takes it: escaped, quoted, the image path as well.
# After an opening quote, which bash keeps and closes, a name is quoted as inside it.
check "MY\\ NOTE" agat cat "$names" 'MY\ N'
check "MY NOTE" agat cat "$names" '"MY N'
check "MY NOTE" agat cat "$names" "'MY"
check "IT'S" agat cat "$names" "\"IT'"
check "IT'\\''S" agat cat "$names" "'IT"
check "\\\$HOME" agat cat "$names" '"$'
check "\$HOME" agat cat "$names" "'"'$'
check "LETTER" agat cat "${names%/*}/'names.dsk'" LET
# Every name after the image, past options and their values, "--part=1" as bash splits it.
check "LETTER" agat cat "$names" BIG LET
check "LETTER" agat rm --force "$names" --type T LET
check "LETTER" agat get -o docs "$names" --encoding cp866 LET
check "LETTER" agat cat "$names" --part = 1 LET
# Cyrillic letters keep their case, as typed.
if [[ -n $utf8_locale ]]; then
  check "ДЖEM" agat cat "$names" Д
  check "" agat cat "$names" д
fi
# After "--" a name may start with "-".
check "-DASH" agat rm "$names" -- -
check "-DASH" agat cat -- "$names" -D
# mv's NEW is a new name: nothing to offer; nor past it.
check "" agat mv "$names" LETTER L
check "" agat mv "$names" LETTER NEW L
# --part: the volume the line names, the first without one.
check "SECOND" agat cat "$two" --part 2 ""
check "SECOND" agat lock --part = 2 "$two" S
check "FIRST" agat cat "$two" ""
check "FIRST" agat rm --part 1 "$two" ""
# The global options before the subcommand, and --wait after it.
check "LEDGER LETTER" agat --no-sync cat "$names" LE
check "LEDGER LETTER" agat --wait 3 --no-sync rm "$names" LE
check "LEDGER LETTER" agat --no-sync --wait 3 get "$names" --wait 2 LE
check "lock ls" agat --no-sync l
check "--help --part --verbose -v" agat --no-sync --wait 1 check -
check "" agat --no-sync --wait ""
# A volume with no files has no names to offer.
check "" agat cat "$store/empty.dsk" ""
# An image that cannot be listed, missing or no image at all: files, as before.
check "notes.txt" agat cat "$scratch/missing.dsk" n
check "notes.txt" agat rm disk.dsk n
# Operands that are files: get --all's images, put's texts.
check "notes.txt" agat get --all n
check "notes.txt" agat put "$names" n

if ((failures > 0)); then
  echo "$failures completion cases failed"
  exit 1
fi
echo "every completion case offered what it should"
