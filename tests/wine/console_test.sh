#!/usr/bin/env bash
# The Windows programs on a real console: wine's console on a tmux pane, driven with
# send-keys and read back with capture-pane, colours included as SGR codes.
#
#   console_test.sh CASE CONSOLE_HOST KELVORAN TIRMAXOL AGAT DEMO_IMAGES
#
# Exit status 0 when the case holds, 1 when it does not, 77 when it cannot run here.
set -uo pipefail
case_name=$1 host=$2 kelvoran=$3 tirmaxol=$4 agat=$5 images=$6
here=$(cd "$(dirname "$0")" && pwd)
wine="$here/../../cmake/wine-run.sh"
command -v tmux > /dev/null || { echo "skipped: tmux is not installed"; exit 77; }

work=$(mktemp -d)
socket="agat-$case_name-$$"
trap 'tmux -L "$socket" kill-server 2> /dev/null; rm -rf "$work"' EXIT
cp "$images"/*.dsk "$work/"
mkdir "$work/out"
ESC=$'\e'

# Runs the commands of standard input in a new pane, in the work folder, from a script of
# bash's own, so that any argument (a Cyrillic one too) arrives as it was written.
in_pane() {
  { cat; printf "\nsleep 60\n"; } > "$work/pane.sh"
  tmux -L "$socket" new-session -d -x 100 -y 40 -c "$work" "bash $(printf '%q' "$work/pane.sh")"
}
# Starts PROGRAM ARGUMENT... under the console host in ATTRIBUTE.
start() { printf '%q ' "$wine" "$host" "$@" | in_pane; }
# The same on a console that reads bytes in CODE_PAGE.
start_in_code_page() {
  local code_page=$1
  shift
  printf '%q ' "$wine" "$host" --code-page "$code_page" "$@" | in_pane
}
screen() { tmux -L "$socket" capture-pane -p "$@"; }
# How many tenths of a second a wait lasts at most: wine's console on a loaded machine has
# been seen to take over 20 s to pass typed keys to the program and show its answer.
WAIT_TENTHS=900
keys() { tmux -L "$socket" send-keys "$@"; }
fail() {
  echo "FAILED: $*"
  echo "--- the screen:"
  screen -e | cat -v
  exit 1
}
# Waits until the screen shows TEXT, and a moment more: keys typed between a prompt's
# appearing and the program's read of them have been seen echoed by wine's console and their
# Enter lost, where a person reads the prompt before typing.
wait_for() {
  for _ in $(seq $WAIT_TENTHS); do
    screen | grep -qF -- "$1" && { sleep 0.5; return 0; }
    sleep 0.1
  done
  fail "the screen never showed '$1'"
}
# Waits until the screen shows a line that matches the extended regular expression LINE
# whole: a line the screen shows only in part, still being written, does not count.
wait_for_line() {
  for _ in $(seq $WAIT_TENTHS); do
    screen | grep -qxE -- "$1" && return 0
    sleep 0.1
  done
  fail "the screen never showed a line '$1'"
}
shows() { screen -e | grep -qF -- "$1" || fail "the screen does not show '$(cat -v <<< "$1")'"; }
lacks() { ! screen | grep -qF -- "$1" || fail "the screen shows '$1'"; }
# The colour in force where TEXT starts: the last two SGR codes before it.
colour_before() {
  local before
  before=$(screen -e)
  before=${before%%"$1"*}
  grep -o "$ESC\[[0-9;]*m" <<< "$before" | tail -n 2 | tr -d '\n'
}
# Waits for the console host's last line, then checks it.
ended_with() {
  for _ in $(seq $WAIT_TENTHS); do
    screen | grep -qE "exit status [0-9A-F]+, attribute [0-9A-F]{2}" && break
    sleep 0.1
  done
  shows "exit status $1"
}

case $case_name in
  banner_in_the_attribute_found)
    start 1E "$kelvoran"
    ended_with "0, attribute 1E"
    [ "$(colour_before "USAGE")" = "$ESC[93m$ESC[44m" ] ||
      fail "the usage is not yellow on blue: $(colour_before USAGE | cat -v)"
    ;;
  catalog_colours)
    start 07 "$kelvoran" demo.dsk 'out\'
    wait_for "TETRIS"
    shows "$ESC[93m ДEMO-ДИCK$ESC[97m  AГAT $ESC[30m$ESC[47m 1987"
    shows "$ESC[91m ИГPA$ESC[92m"
    shows "$ESC[96m ЗBEЗДЫ$ESC[30m$ESC[46m *"
    keys x
    wait_for "Enter Agat file name:"
    keys Enter
    ended_with "0, attribute 07"
    ;;
  pause_and_line_editing)
    start 07 "$kelvoran" demo.dsk 'out\'
    wait_for "TETRIS"
    lacks "KAЛEHДAPЬ"
    keys x
    wait_for "Enter Agat file name:"
    shows "KAЛEHДAPЬ"
    screen | grep -qx " Enter Agat file name:" || fail "the key of the pause reached the line"
    keys L E X BSpace T T E R Enter
    ended_with "0, attribute 07"
    screen | grep -qx " Enter Agat file name:LETTER *" || fail "the line does not read LETTER"
    [ -s "$work/out/LETTER.txt" ] || fail "no out/LETTER.txt"
    ;;
  cyrillic_name_typed)
    start 07 "$kelvoran" two_volumes.dsk 'out\'
    wait_for "(1/2):"
    keys 2 Enter
    wait_for "Enter Agat file name:"
    keys "СТИХИ" Enter
    ended_with "0, attribute 07"
    [ -s "$work/out/STIHI.txt" ] || fail "no out/STIHI.txt"
    ;;
  ctrl_c_at_the_pause)
    start 1E "$kelvoran" demo.dsk 'out\'
    wait_for "TETRIS"
    keys C-c
    ended_with "C000013A, attribute 1E"
    ;;
  creation_prompt)
    printf 'hi\r\n' > "$work/note.txt"
    start 07 "$tirmaxol" new.dsk note.txt
    wait_for "Create new file (Y/N)?"
    keys y Enter
    ended_with "0, attribute 07"
    shows " File note.txt Split to 1 parts"
    ;;
  agat_listing_in_code_page_437)
    # UTF-8 bytes would read as "╨öEMO-╨ö╨ÿCK" in code page 437.
    start_in_code_page 437 07 "$agat" ls demo.dsk
    ended_with "0, attribute 07"
    shows "title:  ДEMO-ДИCK  AГAT  1987"
    shows "A    12   ЗBEЗДЫ *"
    shows "T*   27  ЧACЫ"
    lacks "╨"
    lacks "Press any key to close"
    ;;
  agat_cp866_text_in_code_page_437)
    start_in_code_page 437 07 "$agat" cat --encoding cp866 demo.dsk CTИXИ
    ended_with "0, attribute 07"
    shows "Cтихи о дискете"
    shows "бежит головка тихо"
    ;;
  agat_diagnostic_in_code_page_866)
    start_in_code_page 866 07 "$agat" cat demo.dsk НЕТ
    ended_with "1, attribute 07"
    screen | grep -qx "agat: demo.dsk: НЕТ: no such file *" || fail "the diagnostic does not read right"
    ;;
  window_of_its_own_*)
    # Started by wine from a terminal, a program has its console to itself, as one started
    # from Explorer has; so the console host only counts, and the program runs on its own.
    # agat shows a text that has no line end: the prompt still takes a line of its own. Its
    # put, with no console for input, is never held.
    case $case_name in
      *_agat)
        printf 'no line end' > "$work/note.txt"
        "$wine" "$agat" put "$work/demo.dsk" "$work/note.txt" --as NOTE < /dev/null ||
          fail "agat put did not store NOTE"
        run=("$agat" cat demo.dsk NOTE) last="no line end"
        ;;
      *_kelvoran) run=("$kelvoran") last=" USAGE: Kelvoran.exe  <file name of Disk>  <Output path>" ;;
      *_tirmaxol) run=("$tirmaxol") last=" USAGE: Tirmaxol.exe  <file name of Disk>  <input file>" ;;
    esac
    {
      printf '%q ' "$wine" "$host" --programs programs.txt
      echo
      printf '%q ' "$wine" "${run[@]}"
      echo '; echo "exit status $?"'
    } | in_pane
    # The count is in its file once the run after it shows anything: the prompt, or its
    # end where there is no prompt.
    wait_for_line "(Press any key to close|exit status [0-9]+) *"
    [ -s "$work/programs.txt" ] || fail "console_host --programs wrote no count"
    [ "$(tr -d '\r' < "$work/programs.txt")" = 1 ] ||
      { echo "skipped: wine gives this console no list of the programs on it"; exit 77; }
    screen | grep -xA1 -F -- "$last" | tail -n 1 | grep -qx "Press any key to close *" ||
      fail "the prompt is not the line after the run's last"
    lacks "exit status"
    keys Space
    wait_for "exit status"
    shows "exit status 0"
    ;;
  *)
    echo "no such case: $case_name"
    exit 2
    ;;
esac
echo "passed: $case_name"
