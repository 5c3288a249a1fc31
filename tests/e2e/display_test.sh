#!/usr/bin/env bash
# Window modes and per-phase look of the real binary: the full-screen window
# covers the screen, the time-only window is centred and as small as the
# read-out, the custom-size window takes its stored place; a count-down run
# shows the colours of phase "0" and, after its alarm point, those of alarm 1.
source "$(dirname "$0")/lib.sh"

geometry() { xdotool getwindowgeometry "$E2E_WID" | tr -d ' ' | sed -n 's/^\(Position\|Geometry\)://p' | tr '\n' ' '; }
quit_app() {
    open_menu 40 40
    xdotool key Up Return
    wait_for 10 "the process to end" app_gone
}
# How many pixels of the given colour the read-out's area holds.
colour_count() {
    import -display "$DISPLAY" -window root -crop 500x120+390+340 -depth 8 txt:- 2>/dev/null | grep -c "#$1" || true
}
has_colour() { (($(colour_count "$1") > 200)); }

start_xvfb 1280 800

# Full screen, and the look of a run.
write_ini <<'INI'
[SYSTEM]
ShowButtons=0
[TIME]
Time_H_ST1=0
Time_M_ST1=5
Time_S_ST1=0
T11=1
Time_S_A11=1
[TIMELABEL]
TLC0=16777215
TLC1=255
[BK]
ColorStyle=5
BKC0=16711680
BKC10=16711680
BKC1=65280
BKC11=65280
INI
start_app
[[ "$(geometry)" == "0,0(screen:0) 1280x800 " ]] || fail "full-screen geometry is $(geometry)"
wait_for 10 "phase 0: blue background" pixel_is 5 5 0000FF
wait_for 10 "phase 0: white read-out" has_colour FFFFFF
import -display "$DISPLAY" -window root "$E2E_DIR/phase0.png"
xdotool mousemove --window "$E2E_WID" 40 40 click --repeat 2 --delay 80 1
wait_for 10 "alarm 1: green background" pixel_is 5 5 00FF00
wait_for 10 "alarm 1: red read-out" has_colour FF0000
xdotool mousemove --window "$E2E_WID" 40 40 click --repeat 2 --delay 80 1 # stop
quit_app

# Time only: centred on the screen, a small window.
write_ini <<'INI'
[SYSTEM]
ShowMode=1
INI
start_app
read -r pos size <<<"$(geometry)"
w="${size%x*}" h="${size#*x}"
((w < 1280 && h < 800)) || fail "time-only window is $size"
[[ "$pos" == "$(((1280 - w) / 2)),$(((800 - h) / 2))(screen:0)" ]] || fail "time-only window at $pos, $size"
# Dragged partly beyond the right edge, it is pulled back and its place stored.
xdotool mousemove --window "$E2E_WID" 10 10 mousedown 1
xdotool mousemove --window "$E2E_WID" 60 20 mousemove 1270 400 mouseup 1
wait_for 10 "the window pulled back to the right edge" bash -c "xdotool getwindowgeometry $E2E_WID | grep -q 'Position: $((1280 - w)),'"
wait_for 10 "the stored place" ini_has "left=$((1280 - w))"
# Double-click on the read-out starts and stops in this mode.
xdotool mousemove --window "$E2E_WID" $((w / 2)) $((h / 2)) click --repeat 2 --delay 80 1
request_close_until window_named "提示" || fail "the run did not start from the read-out"
xdotool windowfocus "$(window_named "提示" | sed -n 1p)" key Return
wait_for 10 "the message to close" bash -c "! xdotool search --onlyvisible --name '^提示$'"
xdotool mousemove --window "$E2E_WID" $((w / 2)) $((h / 2)) click --repeat 2 --delay 80 1
request_close_until app_gone || fail "the stopped time-only window did not close"

# Custom size at its stored place.
write_ini <<'INI'
[SYSTEM]
ShowMode=2
Width=640
Height=480
left_user=30
Top_user=40
INI
start_app
[[ "$(geometry)" == "30,40(screen:0) 640x480 " ]] || fail "custom-size geometry is $(geometry)"
quit_app
echo PASS
