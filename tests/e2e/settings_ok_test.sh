#!/usr/bin/env bash
# Out of the box, what the window shows and what the settings dialog shows
# agree: overtime is red from the first run, and OK in the dialog with
# nothing changed writes the titles and the overtime note that are on screen,
# keeps the custom-size window as large as it was and F11 as the stop hotkey.
source "$(dirname "$0")/lib.sh"

# Only a two-second stage: every look is the program's own default.
write_ini <<'INI'
[TIME]
Time_H_ST1=0
Time_M_ST1=0
Time_S_ST1=2
INI

start_xvfb
start_app
not_red() { ! pixel_is 5 5 FF0000; }
not_red || fail "red before the run"

xdotool mousemove --window "$E2E_WID" 40 700 click --repeat 2 --delay 80 1
wait_for 10 "the red overtime" pixel_is 5 5 FF0000
xdotool mousemove --window "$E2E_WID" 40 700 click --repeat 2 --delay 80 1 # stops the run
xdotool mousemove --window "$E2E_WID" 163 709 click 1                       # 清零 enables 设置 again
wait_for 10 "the start colours after 清零" not_red

open_settings_dialog
xdotool key Return
wait_for 10 "the dialog to close after OK" settings_dialog_gone
wait_for 10 "the settings written by OK" ini_has "jsMode=1"
# Title1 and Title2 each hold one Caption line.
captions="$(iconv -f GB18030 -t UTF-8 "$E2E_DIR/js.ini" | tr -d '\r' | grep '^Caption=' | tr '\n' '|')"
[[ "$captions" == "Caption=Velkaro工作室|Caption=顶端标题第二行|" ]] || fail "titles written as: $captions"
ini_has "Note_O1=超　时：" || fail "the overtime note was not kept"
ini_has "BKC7=255" || fail "overtime not stored as red"
ini_has "BKC6=65535" || fail "the final seconds not stored as yellow"

ini_has "stop=F11" || fail "the stop hotkey was not kept"
ini_has "Width=640" || fail "the custom width was not kept"
ini_has "Height=400" || fail "the custom height was not kept"
quit_app() {
    open_menu 40 40
    xdotool key Up Return
    wait_for 10 "the process to end" app_gone
}
quit_app

# Custom size without a stored size, hotkeys on without a stored key: after OK
# the window keeps half the screen and F11 still stops a run.
write_ini <<'INI'
[SYSTEM]
ShowMode=2
Hotkey=1
ShowButtons=0
[TIME]
Time_H_ST1=0
Time_M_ST1=10
Time_S_ST1=0
T11=1
Time_S_A11=1
[BK]
BKC0=16711680
BKC10=16711680
BKC1=65280
BKC11=65280
INI
size() { xdotool getwindowgeometry "$E2E_WID" | sed -n 's/^ *Geometry: //p'; }
start_app
[[ "$(size)" == "640x400" ]] || fail "custom-size window is $(size) before OK"
open_settings_dialog
xdotool key Return
wait_for 10 "the dialog to close after OK" settings_dialog_gone
wait_for 10 "the settings written by OK" ini_has "Width=640"
ini_has "Height=400" || fail "the custom height was not kept"
ini_has "stop=F11" || fail "the stop hotkey was not kept"
[[ "$(size)" == "640x400" ]] || fail "custom-size window is $(size) after OK"

# The hotkeys are grabbed 1.5 s after the settings are applied: repeat F5 until
# the run shows alarm 1 (F5 does nothing while a run is going).
press_until() {
    local key="$1" colour="$2" i
    for i in $(seq 1 40); do
        xdotool key "$key"
        poll_for 0.5 pixel_is 10 10 "$colour" && return 0
    done
    return 1
}
wait_for 10 "the start colours" pixel_is 10 10 0000FF
press_until F5 00FF00 || fail "F5 did not start the run"
xdotool key F11 # stops; F5 then resets to the start colours
press_until F5 0000FF || fail "F11 did not stop the run"
quit_app
echo PASS
