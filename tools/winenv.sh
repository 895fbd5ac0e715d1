# Sourced by the test and run scripts: a private Wine prefix, an Xvfb display and one
# persistent wineserver, all stopped again by kd_wine_stop.
#   kd_wine_start PREFIX_DIR
# The prefix is copied from the template made by tools/setup (inside the test machine:
# /opt/kd/wineprefix; on a host that runs 32-bit programs: $KALDERON_CACHE/wineprefix).
kd_cache=${KALDERON_CACHE:-$HOME/.cache/kalderon}

kd_wine_template() {
  if [ -f /opt/kd/wineprefix/.done ]; then echo /opt/kd/wineprefix
  elif [ -f "$kd_cache/wineprefix/.done" ]; then echo "$kd_cache/wineprefix"
  else return 1; fi
}

# A prefix of its own from the template: everything copied but the system folders, which hold
# hundreds of megabytes of Wine's own libraries that nothing writes, and are linked instead.
kd_wine_prefix() {
  local prefix=$1 template d
  template=$(kd_wine_template) || { echo "no Wine prefix: run tools/setup" >&2; return 1; }
  rm -rf "$prefix"; mkdir -p "$prefix"
  ( cd "$template" && tar --exclude=./drive_c/windows/system32 --exclude=./drive_c/windows/winsxs -cf - . ) |
    tar -xf - -C "$prefix" || return 1
  for d in system32 winsxs; do ln -s "$template/drive_c/windows/$d" "$prefix/drive_c/windows/$d"; done
}

# With a second argument "probe" the caller makes a window next (kd_wine_session), and that first
# program brings Wine's services and desktop up itself: one program start less per session.
kd_wine_start() {
  local prefix=$1 next=${2:-}
  export WINEARCH=win32 WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml="
  export WINEPREFIX="$prefix"
  if [ ! -f "$WINEPREFIX/.done" ]; then kd_wine_prefix "$WINEPREFIX" || return 1; fi
  # A wineserver started without a display makes every later window fail: the display first.
  local fifo num; fifo=$(mktemp -u); mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -ac 3>"$fifo" >/dev/null 2>&1 &
  KD_XVFB_PID=$!
  read -r -t 60 num <"$fifo" || true; rm -f "$fifo"
  [ -n "$num" ] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$num"
  wineserver -k >/dev/null 2>&1 || true
  wineserver -p
  # Let the desktop process come up with this display before the first test starts.
  [ "$next" = probe ] || wine cmd /c exit >/dev/null 2>&1 || true
}

# kd_wine_start, then a probe that the session can make a window. On a heavily loaded machine
# Wine's desktop process can come up too late, and then no window of the session can be made:
# the session is started again, up to three times.   kd_wine_session PREFIX_DIR BIN_DIR
# (BIN_DIR holds the build's kdshot.exe, which makes the probe window.)
kd_wine_session() {
  local prefix=$1 probe="$2/kdshot.exe" try
  [ -f "$probe" ] || { kd_wine_start "$prefix"; return; }
  kd_wine_start "$prefix" probe || return 1
  for try in 1 2 3; do
    wine "$probe" --probe >/dev/null 2>&1 && return 0
    echo "wine: no window could be made (try $try); starting the session again" >&2
    kd_wine_stop
    kd_wine_start "$prefix" probe || return 1
  done
  # The last session is probed too: one that makes no window fails every program given it.
  wine "$probe" --probe >/dev/null 2>&1 && return 0
  echo "wine: no window could be made in four sessions" >&2
  kd_wine_stop
  return 1
}

kd_wine_stop() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  if [ -n "${KD_XVFB_PID:-}" ]; then kill "$KD_XVFB_PID" 2>/dev/null || true; wait "$KD_XVFB_PID" 2>/dev/null || true; fi
}

# How this machine runs 32-bit Windows programs: "native" (Wine here) or "vm" (tools/vm).
# KD_RUNNER=vm picks the test machine even where Wine runs here (after KD_RUNNER=vm tools/setup).
kd_runner() {
  if [ -n "${KD_RUNNER:-}" ]; then echo "$KD_RUNNER"; else cat "$kd_cache/runner" 2>/dev/null || echo vm; fi
}
