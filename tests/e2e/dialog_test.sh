#!/usr/bin/env bash
# The settings dialog of the real binary: Ctrl+S opens "设置"; OK (Enter)
# writes the settings and names stage 1; a choice made with the mouse is
# stored; Esc closes without writing anything.
source "$(dirname "$0")/lib.sh"

start_xvfb
start_app

open_settings_dialog
xdotool key Return
wait_for 10 "the dialog to close after OK" settings_dialog_gone
wait_for 10 "the settings written by OK" ini_has "jsMode=1"
ini_has "Name_1=阶段1" || fail "OK did not name stage 1"
ini_has "stop=F11" || fail "OK did not store the stop hotkey"

open_settings_dialog
xdotool mousemove --window "$(settings_dialog)" 33 69 click 1 # 正计时 (count up)
xdotool key Return
wait_for 10 "the dialog to close after OK" settings_dialog_gone
wait_for 10 "count up stored" ini_has "jsMode=0"

before="$(md5sum <"$E2E_DIR/js.ini")"
open_settings_dialog
xdotool mousemove --window "$(settings_dialog)" 73 69 click 1 # 倒计时, then cancel
xdotool key Escape
wait_for 10 "the dialog to close after Esc" settings_dialog_gone
[[ "$(md5sum <"$E2E_DIR/js.ini")" == "$before" ]] || fail "Esc wrote to js.ini"

open_menu 40 40
xdotool key Up Return
wait_for 10 "the process to end" app_gone
echo PASS
