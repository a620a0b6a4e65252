#!/usr/bin/env bash
# package_test.sh CPACK CONFIG WORKDIR: builds the Debian package, unpacks
# it with dpkg -x into a scratch root, and runs the installed tutorial with
# its input at an end.
set -euo pipefail
cpack=$1
config=$2
work=$3
rm -rf "$work"
mkdir -p "$work/root"

"$cpack" -G DEB --config "$config" -B "$work" >"$work/cpack.log" || { cat "$work/cpack.log"; exit 1; }
package=$(find "$work" -maxdepth 1 -name 'aes-tutorial_*.deb' | head -n 1)
[ -n "$package" ] || { echo "no package built"; cat "$work/cpack.log"; exit 1; }
dpkg -x "$package" "$work/root"

for file in usr/bin/aes-tutorial usr/share/man/man1/aes-tutorial.1.gz usr/share/doc/aes-tutorial/copyright usr/share/doc/aes-tutorial/changelog.gz; do
  [ -f "$work/root/$file" ] || { echo "package lacks $file"; exit 1; }
done

status=0
# In a session of its own: with no controlling terminal to open, nothing
# but the transcript can be written, whoever runs the suite from where.
setsid -w "$work/root/usr/bin/aes-tutorial" </dev/null >"$work/transcript" || status=$?
[ "$status" -eq 0 ] || { echo "installed tutorial exited with $status"; exit 1; }
grep -q '    Cipher Text  0A 94 0B B5 41 6E F0 45 F1 C3 94 58 C6 53 EA 5A ' "$work/transcript" ||
  { echo "no ciphertext in the transcript"; exit 1; }
grep -q 'Press Enter to End' "$work/transcript" || { echo "the run did not reach its end"; exit 1; }
echo "installed package runs to its end"
