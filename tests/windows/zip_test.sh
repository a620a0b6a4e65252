#!/usr/bin/env bash
# zip_test.sh CMAKE OBJDUMP BUILD_DIR VERSION: the zip of the Windows edition
# holds the program, the README, the licence and the manual as text, in one
# folder, and the program is a 64-bit console program that imports no DLL
# beyond Windows' own (kernel32 and the C runtime msvcrt).
set -euo pipefail
cmake=$1
objdump=$2
build=$3
version=$4
fail() {
  echo "$*"
  exit 1
}
folder=aes-tutorial-$version-win64
zip=$build/$folder.zip
[ -f "$zip" ] || fail "no $zip: run cmake --workflow --preset windows first"
expected="$folder/LICENSE.txt
$folder/README.md
$folder/aes-tutorial.exe
$folder/aes-tutorial.txt"
actual=$("$cmake" -E tar tf "$zip" | grep -v '/$' | LC_ALL=C sort)
[ "$actual" = "$expected" ] || fail "the zip holds:
$actual"

headers=$("$objdump" -p "$build/aes-tutorial.exe")
grep -q 'Magic.*020b' <<<"$headers" || fail "not a 64-bit program (PE32+)"
grep -q 'Subsystem.*(Windows CUI)' <<<"$headers" || fail "not a console program"
dlls=$(sed -n 's/^\s*DLL Name: //p' <<<"$headers" | tr '[:upper:]' '[:lower:]' | LC_ALL=C sort)
[ "$dlls" = "kernel32.dll
msvcrt.dll" ] || fail "the program imports:
$dlls"

# The manual as Windows text: CR LF line ends, no overstrike.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && "$cmake" -E tar xf "$zip")
manual=$work/$folder/aes-tutorial.txt
grep -q '^SYNOPSIS' "$manual" && grep -q 'aes-tutorial - interactive tutorial' "$manual" ||
  fail "the manual's text is not the manual"
[ "$(tr -cd '\n' <"$manual" | wc -c)" = "$(tr -cd '\r' <"$manual" | wc -c)" ] ||
  fail "the manual's lines do not all end in CR LF"
if grep -q $'\b' "$manual"; then fail "the manual holds overstrikes"; fi
