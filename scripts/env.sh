# Shared by the scripts: where the build goes and how Wine is run. Source it.
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${TW_BUILD_DIR:-$ROOT/build/win32}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
# How many compilers and test programs run at once (all cores by default).
TW_JOBS=${TW_JOBS:-$(nproc)}

# Configures BUILD_DIR with the cross-build preset (TW_PRESET picks another) and builds
# the targets named as arguments (all without).
tw_configure_and_build() {
  (cd "$ROOT" && cmake --preset "${TW_PRESET:-win32}" -B "$BUILD_DIR" >/dev/null)
  cmake --build "$BUILD_DIR" -j"$TW_JOBS" "$@"
}

# A Wine prefix of our own under the build folder, made anew when asked.
tw_fresh_prefix() {
  export WINEPREFIX="$1"
  if [ -d "$WINEPREFIX" ]; then
    wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
  fi
  mkdir -p "$(dirname "$WINEPREFIX")"
  wineboot -i >/dev/null 2>&1
  # The virtual display has no window manager: unmanaged windows spare every hidden or
  # destroyed window Wine's two-second wait for one.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 || true
  tw_wine_fonts
  wineserver -w
}

# Wine's own fonts (setup installs them: Tahoma for the dialogs' "MS Shell Dlg",
# Marlett for the caption buttons) into the prefix's Fonts folder. Wine looks for
# fonts there and in the machine's font folders only; without them it stands other
# fonts in, and every text, box and bar takes another size.
tw_wine_fonts() {
  local fonts="$WINEPREFIX/drive_c/windows/Fonts" font
  mkdir -p "$fonts"
  for font in /usr/share/wine/fonts/*; do
    [ -f "$font" ] && [ ! -e "$fonts/${font##*/}" ] && cp "$font" "$fonts/"
  done
  return 0
}
