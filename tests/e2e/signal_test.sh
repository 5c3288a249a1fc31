#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP end the program cleanly at any time, also during
# a run that has opened the sound device (the sound system sets handlers of
# its own when it starts): within a second, with exit status 0, and through
# the normal closing steps (positions saved while adjust mode is on).
source "$(dirname "$0")/lib.sh"

# A short tone as the start sound, so that a run opens the sound device.
python3 - "$E2E_DIR/start.wav" <<'PY'
import math, struct, sys, wave
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(1); w.setsampwidth(2); w.setframerate(44100)
    w.writeframes(b"".join(struct.pack("<h", int(8000 * math.sin(i * 0.05))) for i in range(4410)))
PY

write_ini <<'INI'
[SYSTEM]
ShowButtons=0
[Sound]
SF0=start.wav
INI

start_xvfb

# SDL's audio thread runs once the device is open. No pipe: with pipefail, a
# cat cut off by grep -q's early exit (SIGPIPE) would make a match count as none.
sound_device_open() { grep -qs '^SDLAudio' /proc/"$E2E_APP_PID"/task/*/comm; }

# end_with SIGNAL: sends it and expects the program gone within a second, with exit status 0.
end_with() {
    local sent
    sent=$(now_us)
    kill -s "$1" "$E2E_APP_PID"
    poll_for 1 app_gone || fail "$1: still running a second later"
    local status=0
    wait "$E2E_APP_PID" || status=$?
    E2E_APP_PID=""
    ((status == 0)) || fail "$1: exit status $status"
    echo "$1: ended after $((($(now_us) - sent) / 1000)) ms"
}

start_run() {
    xdotool mousemove --window "$E2E_WID" 40 700 click --repeat 2 --delay 80 1
    wait_for 10 "the sound device to open" sound_device_open
}

# During a run, after the start sound: the "请先停止计时！" refusal is for the user only.
start_app
start_run
end_with TERM

# After a run (the sound device stays open), with adjust mode on: the
# positions are written on the way out. A run turns adjust mode off.
start_app
start_run
xdotool mousemove --window "$E2E_WID" 40 700 click --repeat 2 --delay 80 1 # stops the run
open_menu 40 40
xdotool key Down Down Return # 开始 is the first enabled item, 调整 the next
ini_has "Title1Top0=.*" && fail "positions written before the end"
sound_device_open || fail "the sound device closed after the run"
end_with INT
iconv -f GB18030 -t UTF-8 "$E2E_DIR/js.ini" | tr -d '\r' | grep '^Title1Top0=' >/dev/null || fail "SIGINT: positions not saved"

# Before any run.
start_app
end_with HUP
echo PASS
