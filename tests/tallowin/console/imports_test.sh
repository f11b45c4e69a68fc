#!/usr/bin/env bash
# Tallowin.com links no window library: its imports hold no USER32, GDI32 or COMCTL32
# (nor the log library, which the window's reporting brings).
#   imports_test.sh OBJDUMP PROGRAM
set -uo pipefail
objdump=$1
program=$2
dlls=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
echo "$(basename "$program") imports:" $dlls
[ -n "$dlls" ] || { echo "objdump lists no imports"; exit 1; }
status=0
for dll in user32.dll gdi32.dll comctl32.dll comdlg32.dll dunmarrow.dll; do
  if grep -qx "$dll" <<<"$dlls"; then
    echo "imports $dll"
    status=1
  fi
done
exit $status
