#!/usr/bin/env bash
# make_prefix.sh DIR: makes the wine prefix that every test under wine copies
# (hard links, the registry files copied) into one of its own. A prefix is
# made once: wine's first start in a new one takes about ten seconds.
set -euo pipefail
dir=$1
if [ -f "$dir/system.reg" ] && [ "$dir/system.reg" -nt /usr/bin/wine ]; then
  exit 0
fi
rm -rf "$dir" "$dir.new"
mkdir -p "$(dirname "$dir")"
# Neither Mono nor Gecko: the tests need no .NET and no HTML, and wine would
# otherwise look for their installers.
export WINEPREFIX=$dir.new WINEDEBUG=-all WINEDLLOVERRIDES='mscoree=;mshtml='
wineboot --init >/dev/null 2>&1
wineserver --wait
mv "$dir.new" "$dir"
