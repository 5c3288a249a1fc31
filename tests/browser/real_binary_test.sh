#!/usr/bin/env bash
# The pages served by the real binary under Xvfb, in headless chromium: the
# viewer follows the desktop read-out (as a screen reader reads it) and its
# colours, the control page drives the desktop and loads the rundown's items
# and waits while the settings dialog is open, and the viewer survives the
# program's restart. The browser steps are in real_binary.py.
if [[ -z "${E2E_IN_DBUS:-}" ]]; then
    exec dbus-run-session -- env E2E_IN_DBUS=1 bash "$0" "$@"
fi
source "$(dirname "$0")/../e2e/lib.sh"

PORT="$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
# Count down from 30 s; alarm 1 after 3 s turns the read-out from green to red.
write_ini <<INI
[SYSTEM]
jsMode=1
ShowButtons=0
[TIMELABEL]
MaoHao=0
TLC0=65280
TLC1=255
[TIME]
Time_H_ST1=0
Time_M_ST1=0
Time_S_ST1=30
T11=1
Time_H_A11=0
Time_M_A11=0
Time_S_A11=3
Name_1=开场
[Title1]
Caption=<b>x</b>
[REMOTE]
Enabled=1
Port=$PORT
Token=browser0123456789abcdef01234567
INI

# A three-item rundown beside the settings, none loaded.
cat >"$E2E_DIR/rundown.json" <<JSON
{"items": [{"title": "开场", "duration": 30}, {"title": "主讲", "duration": 120, "stage": 1},
           {"title": "问答", "duration": 600, "mode": "up"}], "current": 0}
JSON

start_xvfb
start_a11y_bus
cp "$E2E_BINARY" "$E2E_DIR/horavox"
/usr/bin/python3 "$(dirname "$0")/real_binary.py" "$E2E_DIR" "$PORT" browser0123456789abcdef01234567 ||
    fail "browser steps failed"
echo PASS
