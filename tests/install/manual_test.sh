#!/usr/bin/env bash
# manual_test.sh GROFF PAGE: the page formats with every warning on and
# none given.
set -euo pipefail
groff=$1
page=$2
warnings=$("$groff" -ww -z -man "$page" 2>&1)
if [ -n "$warnings" ]; then
  printf '%s\n' "$warnings"
  exit 1
fi
for section in NAME SYNOPSIS DESCRIPTION "EXIT STATUS"; do
  grep -qx "\.SH \"\?$section\"\?" "$page" || { echo "no $section section"; exit 1; }
done
