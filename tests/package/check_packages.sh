#!/usr/bin/env bash
# Checks the .deb and .tar.gz that `make package` made: their metadata, the programs
# unpacked into a scratch folder and run from there on the packaged demo image, agat's
# bash completion where bash-completion loads it, the documents (the man pages compressed,
# the licence as a machine-readable copyright file, the changelog), and the .deb as lintian
# sees it: no error and no warning beyond the overrides it carries.
#
#   tests/package/check_packages.sh BUILD
set -euo pipefail
build=$1
source=$(cd "$(dirname "$0")/../.." && pwd)
deb=$(ls "$build"/kelvoran-tirmaxol_*.deb)
# (the binary .tar.gz has the system in its name; the source release of make dist has not)
tarball=$(ls "$build"/kelvoran-tirmaxol-*-*.tar.gz)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

for field in Package Version Architecture Maintainer Section Description; do
  value=$(dpkg-deb -f "$deb" "$field")
  [ -n "$value" ] || { echo "the .deb has no $field"; exit 1; }
  echo "$field: ${value%%$'\n'*}"
done
description=$(dpkg-deb -f "$deb" Description)
for program in Kelvoran Tirmaxol agat; do
  grep -qw "$program" <<<"$description" || { echo "the .deb's description omits $program"; exit 1; }
done
dpkg-deb -x "$deb" "$scratch/deb"
root="$scratch/deb/usr"
doc="$root/share/doc/kelvoran-tirmaxol"
for file in bin/Kelvoran bin/Tirmaxol bin/agat share/man/man1/Kelvoran.1.gz \
            share/man/man1/Tirmaxol.1.gz share/man/man1/agat.1.gz \
            share/bash-completion/completions/agat share/doc/kelvoran-tirmaxol/docs/catalog.svg \
            share/lintian/overrides/kelvoran-tirmaxol; do
  [ -f "$root/$file" ] || { echo "the .deb lacks /usr/$file"; exit 1; }
done
for page in Kelvoran.1 Tirmaxol.1 agat.1; do
  zcat "$root/share/man/man1/$page.gz" | cmp -s - "$source/man/$page" ||
    { echo "the .deb's $page.gz is not man/$page"; exit 1; }
done

# The licence: Debian's machine-readable copyright file, its Expat (MIT) licence text the one
# in LICENSE, indented by a space and with " ." for a blank line.
copyright="$doc/copyright"
head -n 1 "$copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  { echo "the .deb's copyright file is not in the machine-readable format"; exit 1; }
grep -qx 'Copyright: 2026 Kelvoran and Tirmaxol developers' "$copyright" ||
  { echo "the .deb's copyright file names no copyright holder"; exit 1; }
sed -n '/^License: Expat$/,$p' "$copyright" | tail -n +2 | sed 's/^ //; s/^\.$//' |
  cmp -s - <(sed -n '/^Permission is hereby granted/,$p' "$source/LICENSE") ||
  { echo "the .deb's copyright file does not hold the licence text of LICENSE"; exit 1; }
version=$(dpkg-deb -f "$deb" Version)
zcat "$doc/changelog.gz" | sed -n 1p | grep -q "^kelvoran-tirmaxol ($version) " ||
  { echo "the .deb's changelog does not open with version $version"; exit 1; }
mkdir "$scratch/out"
echo LETTER | "$root/bin/Kelvoran" "$doc/examples/demo.dsk" "$scratch/out/" > /dev/null
[ -s "$scratch/out/LETTER.txt" ] || { echo "Kelvoran from the .deb extracted nothing"; exit 1; }
printf 'Hello, Agat!\r\n' > "$scratch/note.txt"
summary=$(echo y | "$root/bin/Tirmaxol" "$scratch/new.dsk" "$scratch/note.txt" | tail -n 1)
[[ $summary == *"Split to 1 parts"* ]] || { echo "Tirmaxol from the .deb: $summary"; exit 1; }

"$root/bin/agat" ls "$doc/examples/demo.dsk" | grep -q '^free: 99$' ||
  { echo "agat from the .deb does not list the demo image"; exit 1; }
bash -c 'source "$1" && complete -p agat' check "$root/share/bash-completion/completions/agat" |
  grep -q -- '-F _agat agat$' || { echo "the completion from the .deb completes nothing"; exit 1; }
contents=$(tar -tzf "$tarball")
for file in bin/Kelvoran share/bash-completion/completions/agat \
            share/doc/kelvoran-tirmaxol/copyright share/doc/kelvoran-tirmaxol/docs/catalog.svg; do
  grep -q "/$file\$" <<<"$contents" || { echo "the .tar.gz lacks $file"; exit 1; }
done
! grep -q "/share/lintian/" <<<"$contents" || { echo "the .tar.gz holds lintian overrides"; exit 1; }

# lintian fails only on the kinds of tags named: "warning" alone would let errors pass.
command -v lintian > /dev/null || { echo "lintian is not installed (apt-get install lintian)"; exit 1; }
lintian --fail-on error,warning --display-info "$deb" ||
  { echo "lintian finds errors or warnings in the .deb"; exit 1; }
echo "the .deb and the .tar.gz hold working programs, their documents and the licence"
