#!/usr/bin/env bash
# Time from a command to its effect on the X server (damage events), for a stop
# (the read-out showing the stopped run) and a start (the stage's start note,
# "Go", which a start shows at once), each given by its hotkey, a double-click
# on the background, POST /api/... and a WebSocket command, with the real
# program under a private Xvfb, on an idle machine and again with both cores
# kept busy by two spinning shells. Loopback only. Figures: docs/performance.md.
#
#   scripts/bench_latency.sh [-n SAMPLES] [-s WIDTHxHEIGHT] [-k "KIND..."] [BINARY]
#
# KIND: hotkey doubleclick http websocket (all by default).
set -euo pipefail

samples=30
size=1920x1080
kinds=""
while getopts "n:s:k:" opt; do
    case "$opt" in
    n) samples="$OPTARG" ;;
    s) size="$OPTARG" ;;
    k) kinds="$OPTARG" ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
binary="${1:-build/bin/horavox}"
probe="$(dirname "$0")/../tests/bench/command_latency.py"
[[ -x "$binary" ]] || { echo "build first: cmake --build build --target horavox" >&2; exit 1; }

work="$(mktemp -d /tmp/horavox-latency.XXXXXX)"
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

port="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
token="latency0123456789abcdef0123456789"
printf '[SYSTEM]\njsMode=1\nShowButtons=0\nHotkey=1\n[TIME]\nTime_H_ST1=1\nTime_M_ST1=0\nTime_S_ST1=0\nNote_ST1=Go\n[REMOTE]\nEnabled=1\nPort=%s\nToken=%s\n' \
    "$port" "$token" | sed 's/$/\r/' >"$work/js.ini"
cp "$binary" "$work/horavox"

: >"$work/display"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
pids+=("$!")
for _ in $(seq 100); do grep -q '[0-9]' "$work/display" && break; sleep 0.1; done
export DISPLAY=":$(tr -dc '0-9' <"$work/display")" SDL_AUDIODRIVER=dummy
unset QT_QPA_PLATFORM
(cd "$work" && exec ./horavox) >"$work/app.log" 2>&1 &
pids+=("$!")
for _ in $(seq 200); do
    curl -sf --noproxy '*' "http://127.0.0.1:$port/api/state" >/dev/null && break
    sleep 0.1
done

echo "idle (load average $(cut -d' ' -f1 /proc/loadavg)), $size:"
/usr/bin/python3 "$probe" "$DISPLAY" "$port" "$token" "$samples" $kinds

# Both cores busy: two shells spinning at the program's priority, stopped with the script.
for _ in 1 2; do
    bash -c 'end=$((SECONDS + 600)); while ((SECONDS < end)); do :; done' &
    pids+=("$!")
done
sleep 2
echo "loaded (two spinning shells, load average $(cut -d' ' -f1 /proc/loadavg)), $size:"
/usr/bin/python3 "$probe" "$DISPLAY" "$port" "$token" "$samples" $kinds
