#!/usr/bin/env bash
# zip_test.sh CMAKE OBJDUMP BUILD_DIR VERSION PROGRAM: the zip of the Windows
# edition holds the program, a README for Windows, the licence and the
# manual as text, at its top, as Explorer's "Extract All" puts them in a
# folder named after the zip; the program is a 64-bit console program
# that imports no DLL beyond Windows' own (kernel32, shell32 and the C
# runtime msvcrt); the texts are Windows texts. PROGRAM is the native
# build, whose --help names every option the texts must name too.
set -euo pipefail
cmake=$1
objdump=$2
build=$3
version=$4
program=$5
fail() {
  echo "$*"
  exit 1
}
zip=$build/aes-tutorial-$version-win64.zip
[ -f "$zip" ] || fail "no $zip: run cmake --workflow --preset windows first"
expected="LICENSE.txt
README.txt
aes-tutorial.exe
aes-tutorial.txt"
actual=$("$cmake" -E tar tf "$zip" | LC_ALL=C sort)
[ "$actual" = "$expected" ] || fail "the zip holds:
$actual"

headers=$("$objdump" -p "$build/aes-tutorial.exe")
grep -q 'Magic.*020b' <<<"$headers" || fail "not a 64-bit program (PE32+)"
grep -q 'Subsystem.*(Windows CUI)' <<<"$headers" || fail "not a console program"
dlls=$(sed -n 's/^\s*DLL Name: //p' <<<"$headers" | tr '[:upper:]' '[:lower:]' | LC_ALL=C sort)
[ "$dlls" = "kernel32.dll
msvcrt.dll
shell32.dll" ] || fail "the program imports:
$dlls"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && "$cmake" -E tar xf "$zip")
manual=$work/aes-tutorial.txt
readme=$work/README.txt

# Windows texts: CR LF line ends, plain ASCII without overstrikes; examples
# that a cmd or PowerShell can take as they stand, without a line continued
# by a backslash; nothing of what only Unix has.
signals='SIG(ABRT|ALRM|BUS|CHLD|CONT|FPE|HUP|ILL|INT|KILL|PIPE|POLL|PROF|QUIT|SEGV|STOP|SYS|TERM|TRAP|TSTP|TTIN|TTOU|URG|USR1|USR2|VTALRM|WINCH|XCPU|XFSZ)'
for text in "$manual" "$readme" "$work/LICENSE.txt"; do
  name=${text##*/}
  [ "$(tr -cd '\n' <"$text" | wc -c)" = "$(tr -cd '\r' <"$text" | wc -c)" ] &&
    ! grep -q $'[^\r]$' "$text" || fail "$name: not every line ends in CR LF"
  if LC_ALL=C grep -q $'[\b\x80-\xff]' "$text"; then fail "$name: not plain ASCII"; fi
  if grep -n $'\\\\\r$' "$text"; then fail "$name: a line continued by a backslash"; fi
  if grep -nE "/dev/|/usr/|~/|ulimit|$signals" "$text"; then fail "$name: Unix only"; fi
done

grep -q '^SYNOPSIS' "$manual" && grep -q 'aes-tutorial - interactive tutorial' "$manual" ||
  fail "the manual's text is not the manual"
grep -q '^OPTIONS' "$manual" && grep -q '^EXIT STATUS' "$manual" ||
  fail "the manual's text lacks its options or its exit status"
grep -q 'aes-tutorial > transcript.txt < NUL' "$manual" || fail "the manual's text is not Windows'"
# Notepad's search finds every word whole: none broken at a line end, not
# even at a hyphen of its own (INV-MIX-COLUMN, S-box).
if grep -nE $'[[:alnum:]]-\r$' "$manual"; then fail "the manual's text breaks a word at a line end"; fi
for word in 'RotWord()' 'SubWord()' INV-MIX-COLUMN; do
  grep -qF -- "$word" "$manual" || fail "the manual's text lacks $word whole"
done
# The Windows words: the console window, and a command line typed in
# Unicode; the synopsis names the help's Windows spellings.
if grep -nE '(^|[^-[:alpha:]])terminal|locale' "$manual"; then
  fail "the manual's text speaks of Unix"
fi
grep -qF 'read as typed, in Unicode (UTF-16)' <(tr -s ' \r\n' '   ' <"$manual") ||
  fail "the manual's text does not say how the command line is read"
sed -n '/^SYNOPSIS/,/^DESCRIPTION/p' "$manual" | grep -qxF $'       aes-tutorial -h | --help | -? | /?\r' ||
  fail "the manual's synopsis lacks -? and /?"
grep -qF '    aes-tutorial > tutorial.txt < NUL' "$readme" &&
  grep -qF '    cmd /c "aes-tutorial > tutorial.txt < NUL"' "$readme" ||
  fail "README.txt does not say how to send the text to a file in cmd and PowerShell"
grep -qxF $'    $null | .\\aes-tutorial.exe > tutorial.txt\r' "$readme" ||
  fail "README.txt does not say how PowerShell sends the text to a file itself"
# With the keyboard as its input, a run whose text goes to a file waits at
# a blank console: both texts say to give it NUL.
grep -qF 'So give such a run its input from NUL, as above: with the keyboard as its input it still waits for Enter at every screen' <(tr -s ' \r\n' '   ' <"$manual") ||
  fail "the manual's text does not say to give a redirected run < NUL"
grep -qF 'Give it that input whenever its output goes to a file. With the keyboard as its input, "aes-tutorial > tutorial.txt" alone leaves a blank console window that waits for Enter 78 times' <(tr -s ' \r\n' '   ' <"$readme") ||
  fail "README.txt does not say to give a redirected run < NUL"

# Every option of the program's --help in both texts: the words that begin
# its entries ("  -x, --name VALUE   what it does"), found again among the
# words that begin the entries of README.txt's list, and in the manual.
entryWords() {
  sed -nE 's/^  ([-/][^ ].*)$/\1/p' | sed -E 's/ {2,}.*//' | tr ',' '\n' | awk 'NF { print $1 }' |
    LC_ALL=C sort -u
}
options=$("$program" --help | entryWords)
listed=$(tr -d '\r' <"$readme" | entryWords)
[ -n "$options" ] || fail "$program --help names no option"
set -f  # the options are words, not patterns
for option in $options "/?"; do
  grep -qxF -- "$option" <<<"$listed" || fail "README.txt's options lack $option"
  pattern=$(sed 's/[?.]/\\&/g' <<<"$option")
  grep -qE -- "(^|[^-a-z])$pattern([^-a-z]|$)" "$manual" || fail "the manual's text lacks $option"
done
