#!/usr/bin/env bash
# Remote control of the real binary: curl starts a count down and the
# desktop read-out (as a screen reader reads it) follows; a wrong token
# changes nothing; "+1 minute" and a message reach the desktop; garbage on
# the port (random bytes, a 10 MB body, a half-open connection) leaves the
# program running and answering.
if [[ -z "${E2E_IN_DBUS:-}" ]]; then
    exec dbus-run-session -- env E2E_IN_DBUS=1 bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"

names() { /usr/bin/python3 "$(dirname "$0")/a11y_names.py" 2>/dev/null; }
reads() { names | grep -xF -- "$1" >/dev/null; }
reads_like() { names | grep -x -- "$1" >/dev/null; }

use_loopback_remote
status_of() { api -o /dev/null -w '%{http_code}' "$@"; }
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

start_xvfb
start_a11y_bus
start_app
wait_for 20 "the read-out as a label" reads "label|00:10:00"
wait_for 10 "the API" state_has '"state":"ready"'

# A wrong token, in the header or the query, changes nothing.
[[ "$(status_of -X POST -H "Authorization: Bearer wrong" "$BASE/api/start")" == 401 ]] || fail "wrong token accepted"
[[ "$(status_of -X POST "$BASE/api/start?token=${TOKEN}x")" == 401 ]] || fail "wrong query token accepted"
state_has '"state":"ready"' || fail "a refused start changed the state"
reads "label|00:10:00" || fail "a refused start changed the read-out: $(names | grep label)"

# The right one starts the run, and the desktop counts down.
[[ "$(status_of -X POST -H "Authorization: Bearer $TOKEN" "$BASE/api/start")" == 200 ]] || fail "start refused"
# Any second below 10:00 will do: a loaded machine may read the labels more slowly than once a second.
wait_for 15 "the desktop read-out to count down" reads_like 'label|00[: ]09[: ][0-5][0-9]'
[[ "$(status_of -X POST -H "Authorization: Bearer $TOKEN" "$BASE/api/start")" == 409 ]] || fail "second start not 409"

# Plus a minute, and a message on the note line.
[[ "$(status_of -X POST -H "Authorization: Bearer $TOKEN" -d '{"seconds": 60}' "$BASE/api/adjust")" == 200 ]] ||
    fail "adjust refused"
wait_for 15 "the minute added on the desktop" reads_like 'label|00[: ]10[: ][0-5][0-9]'
[[ "$(status_of -X POST -H "Authorization: Bearer $TOKEN" -d '{"text": "请加快"}' "$BASE/api/message")" == 200 ]] ||
    fail "message refused"
wait_for 10 "the message on the note line" reads "label|请加快"

# Garbage on the port: random bytes, a 10 MB body, a connection left half open.
head -c 65536 /dev/urandom | timeout 5 python3 -c "
import socket, sys
s = socket.create_connection(('127.0.0.1', $PORT))
s.settimeout(3)
try:  # the server may answer 400 and close before all of it is sent
    s.sendall(sys.stdin.buffer.read())
    s.recv(100)
except OSError:
    pass" || true
head -c 10485760 /dev/zero | api -o /dev/null -X POST -H "Authorization: Bearer $TOKEN" \
    -H 'Content-Type: application/json' --data-binary @- "$BASE/api/message" || true
python3 -c "
import socket, time
s = socket.create_connection(('127.0.0.1', $PORT)); s.sendall(b'POST /api/start HTTP/1.1\r\nContent-Length: 100\r\n\r\n{')
s.shutdown(socket.SHUT_WR)
time.sleep(0.2)" &
HALF_PID=$!
app_running || fail "the program died of garbage"
state_has '"message":"请加快"' || fail "the API stopped answering after garbage"
wait $HALF_PID || true
reads "label|请加快" || fail "the note line lost the message"
state_has '"state":"running"' || fail "garbage changed the run"
echo PASS
