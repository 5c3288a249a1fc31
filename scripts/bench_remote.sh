#!/usr/bin/env bash
# Remote-control benchmark of the real program under a private Xvfb, during a
# count down:
#   - CPU (from /proc/PID/schedstat) over the same time with no WebSocket
#     client and with 50, and their ratio;
#   - how late each pushed state reaches the 50 clients (p50/p95/max, from
#     the state's serverTime to its arrival);
#   - RSS before and after a burst of 1,000 API requests, and how many were answered;
#   - with "hostile" (only that part, quick): RSS under a WebSocket ping flood
#     whose answers go unread, wrong tokens answered per second, and the
#     operator's answers while 300 connections trickle (tests/bench/hostile_remote.py).
# Usage: scripts/bench_remote.sh [build-dir] [seconds-per-sample] [hostile]   (figures: docs/performance.md)
set -euo pipefail

BUILD="${1:-build}"
SAMPLE="${2:-60}"
MODE="${3:-}"
HOSTILE="$(dirname "$0")/../tests/bench/hostile_remote.py"
BIN="$BUILD/bin/horavox"
CLIENTS="$BUILD/bin/remote_ws_clients"
[[ -x "$BIN" && ( -x "$CLIENTS" || "$MODE" == hostile ) ]] || {
    echo "build first: cmake --build $BUILD --target horavox remote_ws_clients" >&2
    exit 1
}

DIR="$(mktemp -d /tmp/horavox-bench.XXXXXX)"
XVFB_PID="" APP_PID=""
cleanup() {
    [[ -n "$APP_PID" ]] && kill "$APP_PID" 2>/dev/null || true
    [[ -n "$XVFB_PID" ]] && kill "$XVFB_PID" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$DIR"
}
trap cleanup EXIT

PORT="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
TOKEN="bench0123456789abcdef0123456789ab"
BASE="http://127.0.0.1:$PORT"

printf '[SYSTEM]\njsMode=1\nShowButtons=0\n[TIME]\nTime_H_ST1=1\nTime_M_ST1=0\nTime_S_ST1=0\n[REMOTE]\nEnabled=1\nPort=%s\nToken=%s\n' \
    "$PORT" "$TOKEN" | sed 's/$/\r/' >"$DIR/js.ini"
cp "$BIN" "$DIR/horavox"

: >"$DIR/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$DIR/display" >/dev/null 2>&1 &
XVFB_PID=$!
for _ in $(seq 100); do grep -q '[0-9]' "$DIR/display" && break; sleep 0.1; done
export DISPLAY=":$(tr -dc '0-9' <"$DIR/display")" SDL_AUDIODRIVER=dummy
(cd "$DIR" && exec ./horavox) >"$DIR/app.log" 2>&1 &
APP_PID=$!
for _ in $(seq 200); do curl -sf --noproxy '*' "$BASE/api/state" >/dev/null && break; sleep 0.1; done
# The attacks while the run is ready: no state change goes out that could cut a flooder off by chance.
if [[ "$MODE" == hostile ]]; then
    python3 "$HOSTILE" pingflood "$PORT" "$APP_PID" 5
    python3 "$HOSTILE" guess "$PORT" 10
    python3 "$HOSTILE" slowloris "$PORT" 15
    kill -0 "$APP_PID" || echo "the program died" >&2
    exit 0
fi
curl -sf --noproxy '*' -X POST -H "Authorization: Bearer $TOKEN" "$BASE/api/start" >/dev/null

cpu_ns() { awk '{print $1}' "/proc/$APP_PID/schedstat"; }
rss_kb() { awk '/^VmRSS/ {print $2}' "/proc/$APP_PID/status"; }

sleep 2 # past the start's sound and first repaint
c0=$(cpu_ns)
sleep "$SAMPLE"
c1=$(cpu_ns)
"$CLIENTS" "ws://127.0.0.1:$PORT/ws" 50 "$SAMPLE" >"$DIR/clients.txt" &
CLIENTS_PID=$!
sleep 2 # the clients connect; the sample starts once they are in
c2=$(cpu_ns)
sleep "$((SAMPLE - 4))"
c3=$(cpu_ns)
wait "$CLIENTS_PID" || true
none_per_min=$(awk -v a="$c0" -v b="$c1" -v t="$SAMPLE" 'BEGIN { printf "%.1f", (b - a) / 1e6 * 60 / t }')
with_per_min=$(awk -v a="$c2" -v b="$c3" -v t="$((SAMPLE - 4))" 'BEGIN { printf "%.1f", (b - a) / 1e6 * 60 / t }')

rss_before=$(rss_kb)
# One operation per request ("next" between them), each writing its status code.
{
    common='output = "/dev/null"\nwrite-out = "%%{http_code}\\n"\nnoproxy = "*"\n'
    for i in $(seq 900); do printf "url = \"%s/api/state\"\n$common" "$BASE"; echo next; done
    for i in $(seq 100); do
        printf "url = \"%s/api/message\"\nrequest = \"POST\"\nheader = \"Authorization: Bearer %s\"\n" "$BASE" "$TOKEN"
        printf 'data = "{\\"text\\": \\"burst %d\\"}"\n' "$i"
        printf "$common"
        if ((i < 100)); then echo next; fi
    done
} >"$DIR/burst.cfg"
curl -s --parallel --parallel-max 50 -K "$DIR/burst.cfg" >"$DIR/codes.txt" 2>/dev/null || true
answered=$(grep -c '^200$' "$DIR/codes.txt" || true)
rss_after=$(rss_kb)
sleep 3
rss_settled=$(rss_kb)

echo "CPU per minute: no client ${none_per_min} ms, 50 clients ${with_per_min} ms," \
    "ratio $(awk -v a="$none_per_min" -v b="$with_per_min" 'BEGIN { printf "%.2f", b / a }')"
echo "Push latency: $(cat "$DIR/clients.txt")"
echo "Burst: ${answered}/1000 answered with 200; RSS ${rss_before} kB before, ${rss_after} kB just after," \
    "${rss_settled} kB 3 s later (difference $((rss_settled - rss_before)) kB)"
kill -0 "$APP_PID" || echo "the program died" >&2
