#!/usr/bin/env bash
# The release end to end, as ctest's release_tests runs it:
#   1. CPack makes the zip from the built tree, as `--target package` does.
#   2. The zip holds exactly the shipped files, in one top folder.
#   3. The shipped files import only Windows' own DLLs; Tallowin.exe also Dunmarrow.dll.
#   4. Unpacked into a fresh Wine prefix, with nothing of the build tree on the way,
#      release_probe (from a folder of its own) starts Brisquet.exe and Tallowin.exe
#      there and checks what they show and do.
set -uo pipefail

while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2 ;;
    --work) work=$2 ;;
    --cmake) cmake=$2 ;;
    --cpack) cpack=$2 ;;
    --objdump) objdump=$2 ;;
    --release) release=$2 ;;
    --probe) probe=$2 ;;
    *) echo "release_test: unknown option $1" >&2; exit 2 ;;
  esac
  shift 2
done

passed=0
failed=0
started=$SECONDS
pass() { echo "[  PASSED  ] $* ($((SECONDS - started)) s)"; passed=$((passed + 1)); }
fail() { echo "[  FAILED  ] $* ($((SECONDS - started)) s)"; failed=$((failed + 1)); }
finish() {
  echo "release: $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
  exit $?
}

export WINEPREFIX=$work/prefix
# Our prefix's server only; the suite's prefix and its server are left alone.
[ -d "$WINEPREFIX" ] && wineserver -k 2>/dev/null
rm -rf "$work"
mkdir -p "$work/package" "$work/unzipped"

# ---- 1. the zip ---------------------------------------------------------------------
# The package target's own steps, without the build that its Makefile rule would run
# first (the tests run on what was built and tested): the release component installed
# and stripped as CPack installs it, then zipped by CPack with the project's settings.
zip=$work/package/$release.zip
if "$cmake" --install "$build" --component release --prefix "$work/staging" --strip >"$work/cpack.log" 2>&1 &&
   "$cpack" -G ZIP --config "$build/CPackConfig.cmake" -B "$work/package" -D CPACK_INSTALL_CMAKE_PROJECTS= \
     -D "CPACK_INSTALLED_DIRECTORIES=$work/staging;." >>"$work/cpack.log" 2>&1 && [ -f "$zip" ]; then
  pass "CPack makes $release.zip"
else
  cat "$work/cpack.log"
  fail "CPack makes $release.zip"
  finish
fi

# ---- 2. what it holds -----------------------------------------------------------------
expected=$(printf '%s\n' Brisquet.exe Dunmarrow.dll README.txt Tallowin.com Tallowin.exe examples/left.txt \
  examples/right.txt \
  | sed "s|^|$release/|" | sort)
actual=$(unzip -Z1 "$zip" | grep -v '/$' | sort)
if [ "$expected" = "$actual" ]; then
  pass "the zip holds the four files, README.txt and the examples under $release/"
else
  diff <(echo "$expected") <(echo "$actual")
  fail "the zip holds the four files, README.txt and the examples under $release/"
fi
unzip -q "$zip" -d "$work/unzipped" || fail "the zip unpacks"
folder=$work/unzipped/$release

if cmp -s "$build/bin/Tallowin.exe" "$folder/Tallowin.exe"; then
  fail "the shipped programs are stripped of the build's debugging information"
elif "$objdump" -h "$folder/Tallowin.exe" | grep -q '\.debug_'; then
  fail "the shipped programs are stripped of the build's debugging information"
else
  pass "the shipped programs are stripped of the build's debugging information"
fi

# ---- 3. imports --------------------------------------------------------------------------
# Windows' own DLLs, present on every supported version.
system_dlls=" advapi32.dll comctl32.dll comdlg32.dll gdi32.dll kernel32.dll msvcrt.dll ole32.dll oleaut32.dll
  shell32.dll shlwapi.dll user32.dll uxtheme.dll version.dll "
imports_of() {
  "$objdump" -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u
}
for file in Tallowin.exe Tallowin.com Brisquet.exe Dunmarrow.dll; do
  dlls=$(imports_of "$folder/$file")
  foreign=""
  for dll in $dlls; do
    [ "$file" = Tallowin.exe ] && [ "$dll" = dunmarrow.dll ] && continue
    case "$system_dlls" in *" $dll "*) ;; *) foreign="$foreign $dll" ;; esac
  done
  if [ -z "$dlls" ]; then
    fail "$file: objdump lists its imports"
  elif [ -n "$foreign" ]; then
    fail "$file imports only Windows' DLLs (also:$foreign)"
  else
    pass "$file imports only Windows' DLLs:" $dlls
  fi
done
# The console program needs no window: no window library, nor the log library.
window_dlls=$(imports_of "$folder/Tallowin.com" | grep -xE 'user32.dll|gdi32.dll|comctl32.dll|comdlg32.dll|dunmarrow.dll')
if [ -z "$window_dlls" ]; then
  pass "Tallowin.com imports no window library"
else
  fail "Tallowin.com imports no window library (imports:" $window_dlls")"
fi
if imports_of "$folder/Tallowin.exe" | grep -qx dunmarrow.dll; then
  pass "Tallowin.exe imports Dunmarrow.dll"
else
  fail "Tallowin.exe imports Dunmarrow.dll"
fi

# ---- 4. under Wine, in a fresh prefix --------------------------------------------------------
# The programs see only C:\ of the new prefix: the release in C:\$release, the probe
# in C:\probe. Nothing of the build is on the Windows path (WINEPATH is dropped).
unset WINEPATH
if ! { wineboot -i >/dev/null 2>&1 && wineserver -w; }; then
  fail "a fresh Wine prefix is made"
  finish
fi
cp -r "$folder" "$WINEPREFIX/drive_c/$release"
mkdir -p "$WINEPREFIX/drive_c/probe"
cp "$probe" "$WINEPREFIX/drive_c/probe/release_probe.exe"

# The console program from the unpacked folder, as a script in a console runs it: the
# example listings differ (exit 1), and its summary line says how.
(cd "$WINEPREFIX/drive_c/$release" && wine "C:\\$release\\Tallowin.com" compare 'examples\left.txt' \
  'examples\right.txt' >"$work/console.out" 2>"$work/console.err")
console_status=$?
console_out=$(tr -d '\r' <"$work/console.out")
summary=$(tail -n 1 <<<"$console_out")
if [ "$console_status" -eq 1 ] && grep -qE '^[0-9]+ same, [0-9]+ different, [0-9]+ left only, [0-9]+ right only$' \
     <<<"$summary" && grep -q '^! COMPUTERNAME=DESKTOP-7QK2M4L	COMPUTERNAME=WS-BUILD-07$' <<<"$console_out"; then
  pass "Tallowin.com compares the examples from the unpacked folder: $summary"
else
  echo "$console_out"; cat "$work/console.err"
  fail "Tallowin.com compares the examples from the unpacked folder (exit $console_status)"
fi

wine 'C:\probe\release_probe.exe' "--release=C:\\$release" 2>&1 | tr -d '\r' | tee "$work/probe.log"
probe_status=${PIPESTATUS[0]}
wineserver -k 2>/dev/null
if [ "$probe_status" -eq 0 ]; then
  pass "release_probe: the unpacked programs run and show the comparison"
else
  fail "release_probe: the unpacked programs run and show the comparison (exit $probe_status)"
fi

finish
