#!/usr/bin/env bash
# docs_test.sh WINDOWS_MD: docs/windows.md keeps listing what only a real
# Windows console can show, which no test under wine can hold: the aborted
# read of Ctrl+C above all.
set -euo pipefail
heading='## What only a real Windows machine can show'
section=$(sed -n "/^$heading\$/,/^## /p" "$1" | tr -s ' \n' '  ')
[ -n "$section" ] || {
  echo "$1 has no section \"$heading\""
  exit 1
}
for item in 'Ctrl+C at a pause: the aborted read' ERROR_OPERATION_ABORTED Ctrl+Break \
  'closing the window' 'Ctrl+Z then Enter' 'PowerShell examples'; do
  grep -qF -- "$item" <<<"$section" || {
    echo "\"$heading\" no longer lists: $item"
    exit 1
  }
done
