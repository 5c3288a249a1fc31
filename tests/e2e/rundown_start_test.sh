#!/usr/bin/env bash
# The rundown at start: the item rundown.json names as current is loaded into
# the timer (its duration on the read-out), a run of it is recorded in
# log.sqlite under its title and speaker; a damaged rundown.json is moved
# aside and a balloon on the window says so, and the timer starts as usual.
if [[ -z "${E2E_IN_DBUS:-}" ]]; then
    exec dbus-run-session -- env E2E_IN_DBUS=1 bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"

names() { /usr/bin/python3 "$(dirname "$0")/a11y_names.py" 2>/dev/null; }
reads() { names | grep -xF -- "$1" >/dev/null; }
reads_like() { names | grep -x -- "$1" >/dev/null; }

use_loopback_remote
control() { api -X POST -H "Authorization: Bearer $TOKEN" "$@" >/dev/null; }
state_has() { api "$BASE/api/state" | grep -F -- "$1" >/dev/null; }

write_ini <<INI
[SYSTEM]
jsMode=1
ShowButtons=0
[TIME]
Time_H_ST1=0
Time_M_ST1=10
Time_S_ST1=0
[REMOTE]
Enabled=1
Port=$PORT
Token=$TOKEN
INI

cat >"$E2E_DIR/rundown.json" <<'JSON'
{"items": [{"title": "开场", "duration": 300},
           {"title": "主讲", "speaker": "王老师", "duration": 754, "endAction": "none"}],
 "current": 2}
JSON

start_xvfb
start_a11y_bus
start_app

# The current item, not stage 1's ten minutes.
wait_for 20 "the current item's duration on the read-out" reads "label|00:12:34"
wait_for 10 "the rundown in the state" state_has '"index":2'

# A run of it is recorded under its title and speaker.
control "$BASE/api/start"
wait_for 10 "the run" state_has '"state":"running"'
control "$BASE/api/stop"
wait_for 10 "the stop" state_has '"state":"stopped"'
recorded() {
    python3 - "$E2E_DIR/log.sqlite" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1], timeout=5)
rows = db.execute("SELECT title, speaker FROM runs WHERE ended_at IS NOT NULL").fetchall()
sys.exit(0 if rows == [("主讲", "王老师")] else 1)
PY
}
wait_for 10 "the run recorded with the item's title and speaker" recorded

request_close_until app_gone || fail "the program did not close"

# Damaged: kept aside under a name of its own, reported on the window, never overwritten.
printf '{"items": [{"title": "开场"}, {"stage": 12}]}' >"$E2E_DIR/rundown.json"
start_app
wait_for 20 "the balloon telling of the damaged file" reads_like "label|议程文件已损坏.*rundown.json.bad-.*"
wait_for 5 "stage 1 on the read-out" reads "label|00:10:00"
kept=("$E2E_DIR"/rundown.json.bad-*)
[[ -f "${kept[0]}" ]] || fail "the damaged file was not kept aside"
grep -F '"stage": 12' "${kept[0]}" >/dev/null || fail "the kept file is not the damaged one"
[[ ! -e "$E2E_DIR/rundown.json" ]] || fail "a damaged rundown.json was left in place"
app_running || fail "the program ended"
echo "PASS"
