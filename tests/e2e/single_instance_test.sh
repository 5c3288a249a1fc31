#!/usr/bin/env bash
# One timer per settings file: a second start with the same file brings the
# running window to the front and exits 0; another --config runs beside it;
# after kill -9 of the first, the next start runs.
source "$(dirname "$0")/lib.sh"

export XDG_RUNTIME_DIR="$E2E_DIR/run" # the lock and the socket, private to this test
mkdir -m 700 "$XDG_RUNTIME_DIR"
visible_windows() { xdotool search --onlyvisible --name '^Horavox' | wc -l; }
windows_are() { [[ "$(visible_windows)" == "$1" ]]; }
not_blue() { ! pixel_is 5 5 0000FF; }

start_xvfb 1280 800
start_app
first_pid="$E2E_APP_PID"
pixel_is 5 5 0000FF && fail "the first timer is already blue"

# Another settings file, with a blue background: a second timer on top of the first.
iconv -f UTF-8 -t GB18030 <<'INI' | sed 's/$/\r/' >"$E2E_DIR/room2.ini"
[BK]
ColorStyle=5
BKC0=16711680
BKC10=16711680
INI
"$E2E_DIR/horavox" --config "$E2E_DIR/room2.ini" >"$E2E_DIR/room2.log" 2>&1 &
room2_pid=$!
wait_for 20 "the second timer beside the first" windows_are 2
wait_for 10 "the blue timer on top" pixel_is 5 5 0000FF

# The same settings file again: the first comes to the front, the new process ends with 0.
(cd "$E2E_DIR" && exec ./horavox) >"$E2E_DIR/again.log" 2>&1 &
again_pid=$!
wait_for 15 "the second start to end" bash -c "! kill -0 $again_pid 2>/dev/null"
wait "$again_pid" && status=0 || status=$?
[[ "$status" == 0 ]] || fail "the second start exited with $status"
windows_are 2 || fail "$(visible_windows) windows after the second start"
wait_for 10 "the first timer in front" not_blue
kill -0 "$first_pid" || fail "the first timer ended"

kill "$room2_pid"
wait_for 10 "the second timer to end" windows_are 1

# A crash leaves its lock and socket behind; the next start is not blocked.
kill -9 "$first_pid"
wait "$first_pid" 2>/dev/null || true
wait_for 10 "the killed timer's window to go" windows_are 0
ls "$XDG_RUNTIME_DIR" | grep -q '\.lock$' || fail "no lock was left to test with"
start_app
windows_are 1 || fail "$(visible_windows) windows after the restart"
echo PASS
