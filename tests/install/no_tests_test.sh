#!/usr/bin/env bash
# no_tests_test.sh SOURCE_DIR WORKDIR CMAKE CTEST NINJA CXX: configures the
# project in a clean folder with -DBUILD_TESTING=OFF, as a packager would on
# a machine with only a compiler, CMake and Ninja, and checks that the test
# suite and its prerequisites are left out, that the build has no test
# target, and that the install holds what it should and runs.
set -euo pipefail
source=$1
work=$2
cmake=$3
ctest=$4
ninja=$5
cxx=$6
rm -rf "$work"
mkdir -p "$work"
build=$work/build
prefix=$work/prefix

fail() {
  echo "$*"
  exit 1
}

"$cmake" -S "$source" -B "$build" -G Ninja -DCMAKE_MAKE_PROGRAM="$ninja" -DCMAKE_CXX_COMPILER="$cxx" \
  -DBUILD_TESTING=OFF --trace-format=json-v1 --trace-redirect="$work/trace.json" >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; fail "configure failed"; }

# The trace names every command the configure ran and the file it came from.
grep -q '"args":\["walkthrough"\],"cmd":"add_subdirectory"' "$work/trace.json" ||
  fail "the trace does not show the walkthrough folder added"
if grep -F "\"file\":\"$source/tests/" "$work/trace.json" | head -n 3 | grep .; then
  fail "the configure read the test suite"
fi
if grep -E '"cmd":"(find_package|pkg_check_modules)"' "$work/trace.json" | grep -E 'GTest|PkgConfig|vterm'; then
  fail "the configure looked for a prerequisite of the test suite"
fi

"$cmake" --build "$build" -j 4 >"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "build failed"; }

"$ninja" -C "$build" -t targets all >"$work/targets"
grep -q '^aes-tutorial: ' "$work/targets" || fail "no aes-tutorial target"
if grep -E '^(test|tests/[^:]*|[^:]*_tests|screen_harness): ' "$work/targets"; then
  fail "the build has a test target"
fi
(cd "$build" && "$ctest" -N) >"$work/ctest.log" 2>&1 || true
grep -qx 'Total Tests: 0' "$work/ctest.log" || { cat "$work/ctest.log"; fail "ctest finds tests"; }

"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "install failed"; }
expected="bin/aes-tutorial
share/doc/aes-tutorial/LICENSE
share/doc/aes-tutorial/README.md
share/man/man1/aes-tutorial.1.gz"
actual=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)
[ "$actual" = "$expected" ] || fail "the install holds:
$actual"

status=0
setsid -w "$prefix/bin/aes-tutorial" </dev/null >"$work/transcript" || status=$?
[ "$status" -eq 0 ] || fail "installed tutorial exited with $status"
grep -q '    Cipher Text  0A 94 0B B5 41 6E F0 45 F1 C3 94 58 C6 53 EA 5A ' "$work/transcript" ||
  fail "no ciphertext in the transcript"
echo "a build without tests configures, builds and installs"
