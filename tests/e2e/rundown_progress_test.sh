#!/usr/bin/env bash
# The rundown's progress across kills: an item started three minutes late is
# killed mid-run, taken up at the next start with its actual start, and the
# offset in /api/state is what it was; ended and the next item loaded, killed
# again, the next start shows the same item, its lead less only the wait. The times are
# in rundown-progress.json beside rundown.json, under the items' ids. Reset over
# the remote, they stay forgotten after a restart.
source "$(dirname "$0")/lib.sh"

use_loopback_remote
control() { api -X POST -H "Authorization: Bearer $TOKEN" "$@"; }
answers() { [[ "$(api -o /dev/null -w '%{http_code}' "$BASE/api/state")" == 200 ]]; }
PROGRESS="$E2E_DIR/rundown-progress.json"

write_ini <<INI
[SYSTEM]
jsMode=1
ShowButtons=0
RestoreRun=1
[REMOTE]
Enabled=1
Port=$PORT
Token=$TOKEN
INI

# The first item was planned three to four minutes ago (its minute begun).
planned="$(date -d '-3 min' +%H:%M)"
cat >"$E2E_DIR/rundown.json" <<JSON
{"items": [{"title": "开场", "start": "$planned", "duration": 600, "endAction": "load-next"},
           {"title": "主讲", "duration": 900},
           {"title": "问答", "duration": 300}],
 "current": 1}
JSON

# A field of the state, as a Python expression on s; the first item's recorded start and end.
state_field() { api "$BASE/api/state" | python3 -c "import json, sys; s = json.load(sys.stdin); print($1)"; }
first_start() {
    python3 - "$E2E_DIR/rundown.json" "$PROGRESS" <<'PY'
import json, sys
first = json.load(open(sys.argv[1]))["items"][0]["id"]
times = {e["id"]: e for e in json.load(open(sys.argv[2]))["items"]}
print(times[first]["started"], times[first].get("ended", "-"))
PY
}

launch() {
    (cd "$E2E_DIR" && exec ./horavox) >>"$E2E_DIR/app.log" 2>&1 &
    E2E_APP_PID=$!
    wait_for 20 "the program to answer after a start" answers
}
crash() {
    kill -9 "$E2E_APP_PID"
    wait "$E2E_APP_PID" 2>/dev/null || true
}
index_is() { [[ "$(state_field 's.get("rundown", {}).get("index")')" == "$1" ]]; }
near() { (($1 - $2 <= 1 && $2 - $1 <= 1)); } # within a second: the requests straddle a second

start_xvfb
cp "$E2E_BINARY" "$E2E_DIR/horavox"
launch
wait_for 10 "the first item loaded" index_is 1
control "$BASE/api/start" | grep -F '"state":"running"' >/dev/null || fail "the start was refused"
wait_for 5 "the progress file" test -s "$PROGRESS"
read -r started ended <<<"$(first_start)"
[[ "$ended" == "-" ]] || fail "the running item has an end: $ended"
offset="$(state_field 's["rundown"]["offset"]')"
((offset >= 170 && offset <= 270)) || fail "three minutes late shows an offset of $offset s"

# Killed mid-item: the run is taken up, the item keeps its start, the offset stands.
crash
launch
[[ "$(state_field 's["state"]')" == running ]] || fail "the run was not taken up"
index_is 1 || fail "another item is current after the restart"
near "$(state_field 's["rundown"]["offset"]')" "$offset" || fail "the offset moved across the restart"
read -r again _ <<<"$(first_start)"
[[ "$again" == "$started" ]] || fail "the item's start moved from $started to $again"

# Ended early, the next item loaded; killed between items. The lead shrinks
# as the wait goes on (the next item's planned start comes nearer), by no more
# than the time the restart took.
control "$BASE/api/stop" | grep -F '"state":"stopped"' >/dev/null || fail "the stop was refused"
wait_for 5 "the next item loaded" index_is 2
offset="$(state_field 's["rundown"]["offset"]')"
asked="$(now_us)"
((offset < -300)) || fail "ended six minutes early shows an offset of $offset s"
read -r _ ended <<<"$(first_start)"
[[ "$ended" != "-" ]] || fail "the stopped item has no end"
crash
launch
index_is 2 || fail "the loaded item was not kept"
after="$(state_field 's["rundown"]["offset"]')"
took=$((($(now_us) - asked) / 1000000 + 1))
((after >= offset && after <= offset + took)) ||
    fail "the offset between items went from $offset s to $after s across a restart of $took s"
read -r _ again <<<"$(first_start)"
[[ "$again" == "$ended" ]] || fail "the item's end moved from $ended to $again"

# Begun afresh over the remote: no item keeps its times, before and after a restart.
no_progress() { python3 -c 'import json, sys; sys.exit(json.load(open(sys.argv[1]))["items"] != [])' "$PROGRESS"; }
control "$BASE/api/reset-progress" | grep -F '"state":"ready"' >/dev/null || fail "the reset of the progress was refused"
wait_for 5 "the progress file emptied" no_progress
crash
launch
no_progress || fail "the progress came back after a restart"
app_running || fail "the program ended"
echo PASS
