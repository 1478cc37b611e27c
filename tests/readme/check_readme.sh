#!/usr/bin/env bash
# Runs every command the README shows, as a newcomer would type them, in a fresh clone:
# the lines of its indented code blocks that begin with "$ ", in order. What the README
# shows typed at a prompt after a command (" Enter Agat file name:LETTER") is typed again.
# Each command must end with status 0 and no run-time error. Commands that install system
# packages, shown at a root prompt ("# ") or with sudo, are left to the machine's set-up,
# which has run before.
#
#   tests/readme/check_readme.sh [REPOSITORY]
set -euo pipefail
repository=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git clone -q "$repository" "$work/clone"
cd "$work/clone"

PROMPTS=(" Enter Agat file name:" " Enter file part (1/2):" " Create new file (Y/N)?")
failures=0
command=""
typed=""

run_pending() {
  [ -n "$command" ] || return 0
  if [[ $command == sudo\ * ]]; then
    echo "left to the machine's set-up: $command"
  else
    echo "running: $command"
    local output status=0
    output=$(printf '%b' "$typed" | bash -c "$command" 2>&1) || status=$?
    if [ "$status" -ne 0 ] || grep -q "Runtime error" <<< "$output"; then
      echo "FAILED (status $status): $command"
      tail -n 20 <<< "$output"
      failures=$((failures + 1))
    fi
  fi
  command=""
  typed=""
}

while IFS= read -r line; do
  if [[ $line =~ ^\ {4}\$\ (.*)$ ]]; then
    run_pending
    command=${BASH_REMATCH[1]}
  elif [[ $line =~ ^\ {4}#\ (.*)$ ]]; then
    run_pending
    echo "left to the machine's set-up (as root): ${BASH_REMATCH[1]}"
  elif [[ $line =~ ^\ {4} ]]; then
    for prompt in "${PROMPTS[@]}"; do
      [[ $line == *"$prompt"* ]] && typed+="${line#*"$prompt"}\n"
    done
  elif [ -n "$line" ]; then
    run_pending
  fi
done < README.md
run_pending

if [ "$failures" -ne 0 ]; then
  echo "$failures README command(s) failed"
  exit 1
fi
echo "every README command ran"
