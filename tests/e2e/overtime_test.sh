#!/usr/bin/env bash
# A count down of two seconds, started by a double-click on the background,
# reaches overtime (the overtime background shows), and the window then
# refuses to close ("请先停止计时！") until the run is stopped.
source "$(dirname "$0")/lib.sh"

write_ini <<'INI'
[SYSTEM]
jsMode=1
ShowButtons=0
[TIME]
Time_H_ST1=0
Time_M_ST1=0
Time_S_ST1=2
[BK]
BKC0=16711680
BKC10=16711680
BKC7=65280
BKC17=65280
INI

start_xvfb
start_app
# Phase 0: blue (0x00BBGGRR 0xFF0000 is pure blue).
wait_for 10 "the start colours" pixel_is 5 5 0000FF

# Double-clicks go to the background at the right edge, beside the titles: in overtime the note
# line "超　时：" stands at the bottom left, and a double-click there is the note's.
xdotool mousemove --window "$E2E_WID" 1265 190 click --repeat 2 --delay 80 1
wait_for 10 "the overtime colours" pixel_is 5 5 00FF00

request_close_until window_named "提示" || fail "no message 请先停止计时！"
app_running || fail "the window closed during a run"
box="$(window_named "提示" | sed -n 1p)"
xdotool windowfocus "$box" key Return
wait_for 10 "the message to close" bash -c "! xdotool search --onlyvisible --name '^提示$'"

focus_app
xdotool mousemove --window "$E2E_WID" 1265 190 click --repeat 2 --delay 80 1 # stops the run
open_menu 40 40
xdotool key Up Return
wait_for 10 "the process to end" app_gone
echo PASS
