# Sourced by tools/test and tools/run: a private Wine prefix for one build directory, an Xvfb
# display and one persistent wineserver, all stopped again by kd_wine_stop.
#   kd_wine_start BUILD_DIR [xvfb|host]
kd_cache=${KALDERON_CACHE:-$HOME/.cache/kalderon}

kd_wine_start() {
  local build=$1 display_mode=${2:-xvfb}
  export WINEARCH=win32 WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml="
  export WINEPREFIX="$build/wineprefix"
  if [ ! -f "$WINEPREFIX/.done" ]; then
    [ -f "$kd_cache/wineprefix/.done" ] || { echo "The Wine test runner is not ready yet: see /work/briefs/STATUS.md. Build with tools/build, write your tests, and run them when STATUS.md says the runner is ready." >&2; return 1; }
    rm -rf "$WINEPREFIX"
    cp -a "$kd_cache/wineprefix" "$WINEPREFIX"
  fi
  KD_XVFB_PID=
  if [ "$display_mode" = xvfb ] || [ -z "${DISPLAY:-}" ]; then
    # A wineserver started without a display makes every later window fail: the display first.
    local fifo; fifo=$(mktemp -u); mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -ac 3>"$fifo" >/dev/null 2>&1 &
    KD_XVFB_PID=$!
    local num; read -r -t 20 num <"$fifo" || true; rm -f "$fifo"
    [ -n "$num" ] || { echo "Xvfb did not start" >&2; return 1; }
    export DISPLAY=":$num"
  fi
  wineserver -k >/dev/null 2>&1 || true
  wineserver -p
  # Let the desktop process come up with this display before the first test starts.
  wine cmd /c exit >/dev/null 2>&1 || true
}

kd_wine_stop() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  if [ -n "${KD_XVFB_PID:-}" ]; then kill "$KD_XVFB_PID" 2>/dev/null || true; wait "$KD_XVFB_PID" 2>/dev/null || true; fi
}
