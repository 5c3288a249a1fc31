#!/usr/bin/env bash
# What a large rundown.json costs at start: the real binary under a private
# Xvfb, started ROUNDS times without a rundown.json (the reference) and ROUNDS
# times with 10,000 items (one of them titled with 10,000 characters, emoji
# included) whose last item is current. Each start is timed from exec until
# the window is visible, and until the remote state names the loaded item
# (the item is in the engine and the event loop answers). Medians in ms.
#   scripts/bench_rundown_start.sh build/bin/horavox [ROUNDS]
source "$(dirname "$0")/../tests/e2e/lib.sh"
ROUNDS="${2:-5}"

PORT="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
answers_with() { curl -s --noproxy '*' --max-time 2 "http://127.0.0.1:$PORT/api/state" | grep -F -- "$1" >/dev/null; }

write_ini <<INI
[SYSTEM]
jsMode=1
[REMOTE]
Enabled=1
Port=$PORT
Token=bench0123456789abcdef0123456789ab
INI

python3 - "$E2E_DIR/big.json" <<'PY'
import json, sys
items = [{"title": f"第 {i + 1} 项", "speaker": "讲者", "duration": 300, "mode": "down"} for i in range(10000)]
items[9999]["title"] = "讲" * 9999 + "🎤"
json.dump({"items": items, "current": 10000}, open(sys.argv[1], "w", encoding="utf-8"), ensure_ascii=False)
PY

start_xvfb
cp "$E2E_BINARY" "$E2E_DIR/horavox"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# One start: prints "ms-to-window ms-to-loaded-state".
one_start() {
    local expect="$1" begin shown loaded
    begin="$(now_us)"
    (cd "$E2E_DIR" && exec ./horavox) >>"$E2E_DIR/app.log" 2>&1 &
    E2E_APP_PID=$!
    poll_for 30 xdotool search --onlyvisible --name '^Horavox' || fail "no window"
    shown="$(now_us)"
    poll_for 30 answers_with "$expect" || fail "no state with $expect"
    loaded="$(now_us)"
    kill "$E2E_APP_PID"
    wait "$E2E_APP_PID" 2>/dev/null || true
    E2E_APP_PID=""
    echo "$(((shown - begin) / 1000)) $(((loaded - begin) / 1000))"
}

for kind in none big; do
    : >"$E2E_DIR/$kind.times"
    for ((round = 0; round < ROUNDS; ++round)); do
        if [[ "$kind" == big ]]; then
            cp "$E2E_DIR/big.json" "$E2E_DIR/rundown.json"
            one_start '"index":10000' >>"$E2E_DIR/$kind.times"
        else
            rm -f "$E2E_DIR/rundown.json"
            one_start '"state":"ready"' >>"$E2E_DIR/$kind.times"
        fi
    done
    echo "$kind: window $(cut -d' ' -f1 "$E2E_DIR/$kind.times" | median) ms," \
        "loaded $(cut -d' ' -f2 "$E2E_DIR/$kind.times" | median) ms (median of $ROUNDS)"
done
