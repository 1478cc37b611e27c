#!/usr/bin/env bash
# The demo images as a newcomer first meets them: sound volumes (agat check finds nothing),
# the catalog the README and the pictures show (a binary with its load address and length),
# every entry holding data of its shown size
# in the form of its kind, and the poem whole in the letters the Agat has.
#
#   tests/examples/demo_images_test.sh AGAT EXAMPLES_FOLDER
set -uo pipefail
agat=$1
demo=$2/demo.dsk
two=$2/two_volumes.dsk
failures=0

fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# Compares what a command printed with what is expected, showing both on a difference.
same() {
  local what=$1 expected=$2 actual=$3
  if [ "$expected" != "$actual" ]; then
    fail "$what"
    diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual")
  fi
}

# Both images are sound: the free map right, no sector used twice, no finding at all.
for image in "$demo" "$two"; do
  findings=$("$agat" check "$image" 2>&1)
  status=$?
  [ "$status" -eq 0 ] || fail "agat check $image ended with status $status"
  same "agat check $image finds nothing" "" "$findings"
done

same "the demo catalog in bytes" "$(cat <<'LISTING'
title:  ДEMO-ДИCK  AГAT  1987 
T     2     383  README
T     2     289  LETTER
T     1     234  ДHEBHИK
T     1     164  CTИXИ
T   165   42043  JOURNAL.LOG
B     3     768   NEW!   A$0C00 L$02E8
B    24    6144   ИГPA   A$6000 L$17E8
A    12    3072   ЗBEЗДЫ * 
A     1     256  БEЙCИK
B     3     768  ASSEMBLER  A$6000 L$02E8
S     5    1280  ЛOГO
P     7    1792  ПACKAЛЬ
K     9    2304  EDITOR
D    11    2816  ГPAФИKA
T*   13    3280  MУЗЫKA
A    15    3840  DISKCOPY
B    17    4352  ФOPMAT  A$6000 L$10E8
S    19    4864  ШAXMATЫ
P    21    5376  TETRIS
K    23    5888  KAЛEHДAPЬ
D    25    6400  TECT ПAMЯTИ
T*   27    6870  ЧACЫ
free: 99
LISTING
)" "$("$agat" ls -l "$demo")"

# Each file of another type than text: its shown size in sectors, the first four bytes of
# its data, and how many bytes before the ones its header counts (a binary's load address
# and length, two little-endian words; a BASIC program's or a record file's length word).
while IFS='|' read -r name sectors head header; do
  bytes=$("$agat" cat --raw "$demo" "$name" | od -An -v -tu1 | tr -s ' \n' '  ')
  read -r -a data <<< "$bytes"
  [ "${#data[@]}" -eq $((sectors * 256)) ] ||
    fail "$name holds ${#data[@]} bytes, not its $sectors sectors of 256"
  same "the first bytes of $name" "$head" "$(printf '%02x ' "${data[@]:0:4}" | sed 's/ $//')"
  # The length the header gives ends in the file's last data sector.
  if [ "$header" -eq 4 ]; then length=$((data[2] + 256 * data[3])); else length=$((data[0] + 256 * data[1])); fi
  end=$((header + length))
  [ "$end" -gt $(((sectors - 1) * 256)) ] && [ "$end" -le $((sectors * 256)) ] ||
    fail "$name: its header's $length bytes end at $end, outside its last of $sectors sectors"
done <<'FILES'
 NEW! |3|00 0c e8 02|4
 ИГPA |24|00 60 e8 17|4
 ЗBEЗДЫ * |12|e8 0b 15 08|2
БEЙCИK|1|e8 00 15 08|2
ASSEMBLER|3|00 60 e8 02|4
ЛOГO|5|ea 04 ec cf|2
ПACKAЛЬ|7|ea 06 f0 c1|2
EDITOR|9|ea 08 c5 c4|2
ГPAФИKA|11|ea 0a e7 d0|2
DISKCOPY|15|ea 0e 15 08|2
ФOPMAT|17|00 60 e8 10|4
ШAXMATЫ|19|ea 12 fb c1|2
TETRIS|21|ea 14 d4 c5|2
KAЛEHДAPЬ|23|ea 16 cb c1|2
TECT ПAMЯTИ|25|ea 18 d4 c5|2
FILES

# The locked texts are texts to their end.
same "the start of the locked text MУЗЫKA" "MУЗЫKA

1. MУЗЫKA: ЗAПИCЬ, CTPOKA 1" "$("$agat" cat "$demo" MУЗЫKA | head -3)"
same "the end of the locked text ЧACЫ" "236. ЧACЫ: ЗAПИCЬ, CTPOKA 236" \
  "$("$agat" cat "$demo" ЧACЫ | tail -1)"

# The poem reads whole: no blank where a letter the Agat lacks stood.
poem='Cтихи о дискете

Дорожка за дорожкой,
сектор за сектором,
бежит головка тихо
по кругу старому.

Bсе, что записано,
опять прочтется:
буква за буквою
к нам вернется.'
same "the poem of demo.dsk" "$poem" "$("$agat" cat "$demo" СТИХИ)"
same "the poem of two_volumes.dsk" "$poem" "$("$agat" cat --part 2 "$two" СТИХИ)"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) of the demo images failed"
  exit 1
fi
echo "the demo images are whole"
