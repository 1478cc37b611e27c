#!/usr/bin/env bash
# Installs the Debian packages the page's build or tests need when a file of each is missing:
# need_packages.sh PACKAGE=FILE ... As root it runs apt-get; otherwise it says what to run.
set -euo pipefail
missing=()
for need in "$@"; do
  [ -e "${need#*=}" ] || missing+=("${need%%=*}")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "needed: ${missing[*]}; run: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
apt-get update
DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
