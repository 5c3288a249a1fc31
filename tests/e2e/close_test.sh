#!/usr/bin/env bash
# Closing the window: while a run counts, close requests bring one refusal box
# at a time, and the remote control keeps working while it shows; 退出 ends
# the process in every window mode, the stay-on-top time-only window included.
source "$(dirname "$0")/lib.sh"

use_loopback_remote
api() { curl -s --noproxy '*' --max-time 5 -H "Authorization: Bearer $TOKEN" "$@"; }
refusals() { { xdotool search --onlyvisible --name '^提示$' 2>/dev/null || true; } | wc -l; }
one_refusal() { [[ "$(refusals)" == 1 ]]; }
no_refusal() { [[ "$(refusals)" == 0 ]]; }
state_is() { api "$BASE/api/state" | grep -F "\"state\":\"$1\"" >/dev/null; }

write_ini <<INI
[SYSTEM]
jsMode=1
[TIME]
Time_M_ST1=10
[REMOTE]
Enabled=1
Port=$PORT
Token=$TOKEN
INI

start_xvfb
start_app
wait_for 10 "the remote control" state_is ready
api -X POST "$BASE/api/start" >/dev/null
wait_for 10 "the run" state_is running

request_close_until one_refusal || fail "no refusal box for a running count"
# More requests while the box shows bring no second box.
for _ in 1 2 3; do "$E2E_WM_CLOSE" "$E2E_WID" 2>/dev/null || true; done
poll_for 2 bash -c "[[ \$(xdotool search --onlyvisible --name '^提示\$' | wc -l) -gt 1 ]]" &&
    fail "a second refusal box opened"
one_refusal || fail "the refusal box went away by itself"

# The operator can still stop the run from a phone.
[[ "$(api -o /dev/null -w '%{http_code}' -X POST "$BASE/api/stop")" == 200 ]] ||
    fail "the remote stop was refused while the box showed"
wait_for 10 "the stopped run" state_is stopped

xdotool windowfocus --sync "$(xdotool search --onlyvisible --name '^提示$' | sed -n 1p)" 2>/dev/null || true
xdotool key Return
wait_for 10 "the box to close" no_refusal
poll_for 2 bash -c "! [[ \$(xdotool search --onlyvisible --name '^提示\$' | wc -l) == 0 ]]" &&
    fail "another refusal box followed"
app_running || fail "the program ended"

# The stopped run closes at once.
request_close_until app_gone || fail "the stopped program did not end"
status=0
wait "$E2E_APP_PID" || status=$?
[[ $status == 0 ]] || fail "exit status $status after closing"

# 退出 in the stay-on-top time-only window ends the process too.
write_ini <<INI
[SYSTEM]
ShowMode=1
CanotBemini=1
INI
start_app
open_menu 20 20
xdotool key Up Return # the last item, 退出
wait_for 10 "the process to end" app_gone
status=0
wait "$E2E_APP_PID" || status=$?
[[ $status == 0 ]] || fail "exit status $status after 退出 in the time-only window"
echo PASS
