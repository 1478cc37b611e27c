#!/usr/bin/env bash
# Checks the .deb and .tar.gz that `make package` made: their metadata, the programs
# unpacked into a scratch folder and run from there on the packaged demo image, and agat's
# bash completion where bash-completion loads it.
#
#   tests/package/check_packages.sh BUILD
set -euo pipefail
build=$1
deb=$(ls "$build"/kelvoran-tirmaxol_*.deb)
tarball=$(ls "$build"/kelvoran-tirmaxol-*.tar.gz)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

for field in Package Version Architecture Maintainer Section Description; do
  value=$(dpkg-deb -f "$deb" "$field")
  [ -n "$value" ] || { echo "the .deb has no $field"; exit 1; }
  echo "$field: ${value%%$'\n'*}"
done
dpkg-deb -x "$deb" "$scratch/deb"
root="$scratch/deb/usr"
doc="$root/share/doc/kelvoran-tirmaxol"
for file in bin/Kelvoran bin/Tirmaxol bin/agat share/man/man1/Kelvoran.1 \
            share/man/man1/Tirmaxol.1 share/man/man1/agat.1 \
            share/bash-completion/completions/agat; do
  [ -f "$root/$file" ] || { echo "the .deb lacks /usr/$file"; exit 1; }
done
mkdir "$scratch/out"
echo LETTER | "$root/bin/Kelvoran" "$doc/examples/demo.dsk" "$scratch/out/" > /dev/null
[ -s "$scratch/out/LETTER.txt" ] || { echo "Kelvoran from the .deb extracted nothing"; exit 1; }
printf 'Hello, Agat!\r\n' > "$scratch/note.txt"
summary=$(echo y | "$root/bin/Tirmaxol" "$scratch/new.dsk" "$scratch/note.txt" | tail -n 1)
[[ $summary == *"Split to 1 parts"* ]] || { echo "Tirmaxol from the .deb: $summary"; exit 1; }

"$root/bin/agat" ls "$doc/examples/demo.dsk" | grep -q '^free: 334$' ||
  { echo "agat from the .deb does not list the demo image"; exit 1; }
bash -c 'source "$1" && complete -p agat' check "$root/share/bash-completion/completions/agat" |
  grep -q -- '-F _agat agat$' || { echo "the completion from the .deb completes nothing"; exit 1; }
contents=$(tar -tzf "$tarball")
for file in bin/Kelvoran share/bash-completion/completions/agat; do
  grep -q "/$file\$" <<<"$contents" || { echo "the .tar.gz lacks $file"; exit 1; }
done
echo "the .deb and the .tar.gz hold working programs"
