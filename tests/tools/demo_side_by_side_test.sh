#!/usr/bin/env bash
# Two demo runs side by side, as two people (or tools/demo-scripts --jobs) start them: each with
# an installation, peer state, peer ports and command link port of its own. The second starts
# while the first runs its script, so that its session start (which ends its own
# prefix's wineserver) meets the first run mid-script; both must run their scripts to the end and
# leave every shot the script names.
#   tests/tools/demo_side_by_side_test.sh BUILD_DIR
set -uo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:?usage: demo_side_by_side_test.sh BUILD_DIR}" && pwd) || exit 2
work=$(mktemp -d "${TMPDIR:-/tmp}/kdsidebyside.XXXXXX") || exit 1
pids=()
finish() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait
  rm -rf "$work"
}
trap finish EXIT
free_port() {
  /usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
# One run: NAME SCRIPT, in WORK/NAME/ (install, peer, shots, run.log); its pid into pids.
start() {
  local name=$1 script=$2 d=$work/$1
  mkdir -p "$d/shots"
  KD_BUILD_DIR=$build KD_DEMO_INSTALL=$d/install KD_DEMO_PEER_STATE=$d/peer KD_DEMO_PORT_BASE=0 \
    KD_DEMO_LINK_PORT=$(free_port) \
    "$here/tools/login-demo" --inside --fresh --login trader1:Secret1 \
      --script "$here/tools/demo/$script" --out "$d/shots" >"$d/run.log" 2>&1 &
  pids+=($!)
}
start a about.txt
# The second starts once the first is logged in and into its script (its first shot is saved,
# with its pauses and three more shots ahead).
for _ in $(seq 1200); do
  [ -s "$work/a/shots/about.png" ] && break
  kill -0 "${pids[0]}" 2>/dev/null || break
  sleep 0.5
done
start b first.txt
rc=0
for i in 0 1; do
  name=$([ "$i" = 0 ] && echo a || echo b)
  if wait "${pids[$i]}"; then r=0; else r=$?; fi
  if [ "$r" -ne 0 ]; then
    echo "FAIL: run $name ended with exit $r:"; sed 's/^/    /' "$work/$name/run.log" | tail -20; rc=1
  fi
done
pids=()
for run in a:about.txt b:first.txt; do
  name=${run%%:*} script=${run#*:}
  for shot in $(sed -n 's/^shot  *\([^ ]*\.png\).*/\1/p' "$here/tools/demo/$script"); do
    if [ -s "$work/$name/shots/$shot" ]; then echo "ok: $script left $shot"
    else echo "FAIL: $script ran beside the other run but left no $shot"; rc=1; fi
  done
done
exit "$rc"
