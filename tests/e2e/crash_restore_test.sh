#!/usr/bin/env bash
# kill -9 at random moments of a count down, paused or not, on into overtime,
# again and again: each start goes on where the wall clock says (the remote
# state within a second of the expected time), the run log stays sound
# (PRAGMA integrity_check) and keeps every event committed before the kill,
# and the run stays one run, crash-restored each time. With RestoreRun=0 the
# program starts ready and the interrupted run is logged as crashed.
source "$(dirname "$0")/lib.sh"

KILLS="${E2E_KILLS:-50}"
STANDARD=20 # seconds: the kills go on into overtime
use_loopback_remote
LOG="$E2E_DIR/log.sqlite"
control() { api -X POST -H "Authorization: Bearer $TOKEN" "$@"; }
answers() { [[ "$(api -o /dev/null -w '%{http_code}' "$BASE/api/state")" == 200 ]]; }

settings() {
    write_ini <<INI
[SYSTEM]
jsMode=1
ShowButtons=0
RestoreRun=$1
[TIME]
Time_H_ST1=0
Time_M_ST1=0
Time_S_ST1=$STANDARD
[REMOTE]
Enabled=1
Port=$PORT
Token=$TOKEN
INI
}

# Starts the program (the binary is copied once) and waits until it answers.
launch() {
    (cd "$E2E_DIR" && exec ./horavox) >>"$E2E_DIR/app.log" 2>&1 &
    E2E_APP_PID=$!
    wait_for 20 "the program to answer after a start" answers
}

crash() {
    kill -9 "$E2E_APP_PID"
    wait "$E2E_APP_PID" 2>/dev/null || true
}

# The counted seconds a state reply shows, as "state h m s overtime".
field() { grep -o "\"$1\":[^,}]*" | sed -n 1p | cut -d: -f2 | tr -d '"'; }
shown_of() {
    local json
    json="$(cat)"
    echo "$(field state <<<"$json") $(field h <<<"$json") $(field m <<<"$json") $(field s <<<"$json") $(field overtime <<<"$json")"
}
elapsed_of() { # h m s overtime target
    local t=$(($1 * 3600 + $2 * 60 + $3))
    if [[ "$4" == true ]]; then echo $(($5 + t)); else echo $(($5 - t)); fi
}

# What the test knows of the run: its counted milliseconds at BASE_US (wall
# clock), whether it is paused, its target, and the events it caused.
target=$STANDARD
paused=0
base_ms=0
base_us=0
pauses=0
resumes=0
adjusts=0

expected_ms_at() { # wall-clock microseconds
    if ((paused)); then echo "$base_ms"; else echo $((base_ms + ($1 - base_us) / 1000)); fi
}

# The state now, checked against the expected time: within a second, plus the
# time the request took.
check_position() {
    local before after reply state h m s over elapsed lo hi
    before="$(now_us)"
    reply="$(api "$BASE/api/state")"
    after="$(now_us)"
    read -r state h m s over <<<"$(shown_of <<<"$reply")"
    [[ -n "$over" ]] || fail "after kill $1 no state: $reply"
    elapsed="$(elapsed_of "$h" "$m" "$s" "$over" "$target")"
    lo=$(($(expected_ms_at "$before") - 1000))
    hi=$(($(expected_ms_at "$after") + 1000))
    [[ "$state" == "$([[ $paused == 1 ]] && echo paused || echo running)" ]] ||
        fail "after kill $1 the run is $state (paused=$paused)"
    ((elapsed * 1000 >= lo - 250 && elapsed * 1000 <= hi + 250)) ||
        fail "after kill $1 the run shows ${elapsed}s counted, expected $((lo / 1000 + 1))s (within a second): $reply"
    worst=$((worst > (elapsed * 1000 - (lo + hi) / 2) ? worst : (elapsed * 1000 - (lo + hi) / 2)))
    worst=$((worst > ((lo + hi) / 2 - elapsed * 1000) ? worst : ((lo + hi) / 2 - elapsed * 1000)))
}

# The run log: sound, one open run, each kill taken up once, no event lost.
check_log() {
    python3 - "$LOG" "$1" "$pauses" "$resumes" "$adjusts" <<'PY' || fail "the run log after kill $1"
import sqlite3, sys
path, restored, pauses, resumes, adjusts = sys.argv[1], *map(int, sys.argv[2:])
db = sqlite3.connect(path, timeout=5)
ok = db.execute("PRAGMA integrity_check").fetchone()[0]
assert ok == "ok", ok
runs = db.execute("SELECT id, restored, ended_at FROM runs").fetchall()
assert len(runs) == 1, runs
run_id, times, ended = runs[0]
assert times == restored and ended is None, runs
kinds = [k for (k,) in db.execute("SELECT kind FROM events WHERE run_id = ? ORDER BY id", (run_id,))]
def count(kind): return kinds.count(kind)
assert kinds[0] == "start", kinds[:3]
assert count("crash-restored") == restored, (count("crash-restored"), restored)
assert (count("pause"), count("resume"), count("adjust")) == (pauses, resumes, adjusts), kinds
PY
}

settings 1
start_xvfb
cp "$E2E_BINARY" "$E2E_DIR/horavox"
launch
[[ -f "$LOG" ]] || fail "no log.sqlite beside js.ini"
before="$(now_us)"
control "$BASE/api/start" | grep -F '"state":"running"' >/dev/null || fail "the start was refused"
base_us=$(((before + $(now_us)) / 2))

worst=0
began="$(now_us)"
for ((kill = 1; kill <= KILLS; ++kill)); do
    # Now and then something happens before the kill: a pause, a resume, a minute more.
    if ((kill % 7 == 3)); then
        reply="$(control "$BASE/api/pause")"
        read -r _ h m s over <<<"$(shown_of <<<"$reply")"
        base_ms=$(($(elapsed_of "$h" "$m" "$s" "$over" "$target") * 1000))
        paused=1
        pauses=$((pauses + 1))
    elif ((kill == 5)); then
        control -d '{"seconds": 20}' "$BASE/api/adjust" | grep -F '"state":"running"' >/dev/null || fail "no adjust"
        target=$((target + 20))
        adjusts=1
    fi
    sleep "0.$((RANDOM % 10))$((RANDOM % 10))" # a random moment, not a wait for anything
    crash
    launch
    check_position "$kill"
    check_log "$kill"
    if ((paused)); then
        before="$(now_us)"
        control "$BASE/api/continue" | grep -F '"state":"running"' >/dev/null || fail "no resume after kill $kill"
        base_us=$(((before + $(now_us)) / 2))
        paused=0
        resumes=$((resumes + 1))
    fi
done
echo "$KILLS kills in $((($(now_us) - began) / 1000000)) s; the read-out was at most ${worst} ms from the expected time"

# Stopped normally, the run ends as stopped; the remote log shows it, crash-restored.
control "$BASE/api/stop" | grep -F '"state":"stopped"' >/dev/null || fail "the stop was refused"
api -H "Authorization: Bearer $TOKEN" "$BASE/api/log" | python3 -c '
import json, sys
runs = json.load(sys.stdin)["runs"]
assert len(runs) == 1, runs
kinds = [e["kind"] for e in runs[0]["events"]]
assert kinds.count("crash-restored") == '"$KILLS"' and kinds[-1] == "end", kinds
' || fail "GET /api/log does not show the run"
[[ "$(api -o /dev/null -w '%{http_code}' "$BASE/api/log")" == 401 ]] || fail "the log was given without the token"

# RestoreRun=0: a run killed is logged as crashed, and the program starts ready.
# The start is in the log once answered: each event is committed before the reply.
control "$BASE/api/reset" | grep -F '"state":"ready"' >/dev/null || fail "the reset was refused"
control "$BASE/api/start" | grep -F '"state":"running"' >/dev/null || fail "the second start was refused"
crash
settings 0
launch
api "$BASE/api/state" | grep -F '"state":"ready"' >/dev/null || fail "with RestoreRun=0 the program did not start ready"
python3 - "$LOG" <<'PY' || fail "the runs are not logged as stopped and crashed"
import sqlite3, sys
db = sqlite3.connect(sys.argv[1], timeout=5)
assert db.execute("PRAGMA integrity_check").fetchone()[0] == "ok"
reasons = [r for (r,) in db.execute("SELECT end_reason FROM runs ORDER BY id")]
assert reasons == ["stopped", "crashed"], reasons
PY
echo PASS
