#!/usr/bin/env bash
# package_test.sh CPACK CONFIG WORKDIR SOURCE_DIR: builds the Debian package,
# has lintian check it (any error or warning fails), compares what it holds
# with the sources, unpacks it with dpkg -x into a scratch root, and runs the
# installed tutorial with its input at an end.
set -euo pipefail
cpack=$1
config=$2
work=$3
source=$4
rm -rf "$work"
mkdir -p "$work/root"

fail() {
  echo "$*"
  exit 1
}

"$cpack" -G DEB --config "$config" -B "$work" >"$work/cpack.log" || { cat "$work/cpack.log"; exit 1; }
package=$(find "$work" -maxdepth 1 -name 'aes-tutorial_*.deb' | head -n 1)
[ -n "$package" ] || { echo "no package built"; cat "$work/cpack.log"; exit 1; }

# Every tag lintian gives is shown; errors and warnings fail the test.
command -v lintian >/dev/null || fail "lintian is not installed"
lintian --fail-on none --display-info --pedantic --display-experimental "$package" >"$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log"; fail "lintian did not run to its end"; }
cat "$work/lintian.log"
if grep -q '^[EW]: ' "$work/lintian.log"; then fail "lintian reports errors or warnings"; fi

# The package holds these files and no other.
expected="./usr/bin/aes-tutorial
./usr/share/doc/aes-tutorial/README.md
./usr/share/doc/aes-tutorial/changelog.gz
./usr/share/doc/aes-tutorial/copyright
./usr/share/man/man1/aes-tutorial.1.gz"
actual=$(dpkg-deb --fsys-tarfile "$package" | tar -t | grep -v '/$' | sort)
[ "$actual" = "$expected" ] || fail "the package holds:
$actual"

dpkg -x "$package" "$work/root"
doc=$work/root/usr/share/doc/aes-tutorial

# lintian checks the compression; this checks what was compressed.
zcat "$work/root/usr/share/man/man1/aes-tutorial.1.gz" | cmp -s - "$source/docs/aes-tutorial.1" ||
  fail "the packaged manual page differs from docs/aes-tutorial.1"

version=$(dpkg-deb -f "$package" Version)
zcat "$doc/changelog.gz" | head -n 1 | grep -qx "aes-tutorial ($version) unstable; urgency=medium" ||
  fail "the changelog does not open with version $version"

# The copyright file is machine-readable and carries the text of LICENSE,
# one space in, "." for an empty line.
head -n 1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"
grep -qx 'Copyright: 2026 The aes-tutorial authors' "$doc/copyright" || fail "no copyright line"
awk '/^License: Expat$/ { text = ""; body = 1; next }
     body && /^ / { line = substr($0, 2); text = text (line == "." ? "" : line) "\n"; next }
     { body = 0 }
     END { printf "%s", text }' "$doc/copyright" >"$work/licence"
sed -n '/^Permission/,$p' "$source/LICENSE" | cmp -s - "$work/licence" ||
  fail "the licence in the copyright file differs from LICENSE"

status=0
# In a session of its own: with no controlling terminal to open, nothing
# but the transcript can be written, whoever runs the suite from where.
setsid -w "$work/root/usr/bin/aes-tutorial" </dev/null >"$work/transcript" || status=$?
[ "$status" -eq 0 ] || fail "installed tutorial exited with $status"
grep -q '    Cipher Text  0A 94 0B B5 41 6E F0 45 F1 C3 94 58 C6 53 EA 5A ' "$work/transcript" ||
  fail "no ciphertext in the transcript"
grep -q 'Press Enter to End' "$work/transcript" || fail "the run did not reach its end"
echo "installed package passes lintian and runs to its end"
