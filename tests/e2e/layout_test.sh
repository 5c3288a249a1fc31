#!/usr/bin/env bash
# The read-out that fills a 1280x800 screen, as the real program draws it: a
# new user's read-out spans most of the width; 智能调整 gives the same layout
# whether adjust mode stored the places or not; the read-out keeps its size
# behind the settings dialog and after the switches between window modes; a
# paused run says so on the note line. The read-out is drawn in pure red on
# black, the other labels in white, so that its box is where the red pixels are.
source "$(dirname "$0")/lib.sh"

COLOURS='[TIMELABEL]
TLC0=255
[BK]
BKC0=0
BKC10=0
[Title1]
FontColor=16777215
[Title2]
FontColor=16777215
[NoteLabel]
FontColor=16777215
[TIME]
Name_2=第二阶段
Time_H_ST2=0
Time_M_ST2=3
Time_S_ST2=0'

# The box of the read-out's pixels on the screen, as "WIDTH HEIGHT LEFT TOP".
readout_box() {
    import -display "$DISPLAY" -window root "$E2E_DIR/shot.png"
    convert "$E2E_DIR/shot.png" -fuzz 25% -fill black +opaque red -fill white -opaque red -trim \
        -format '%w %h %X %Y' info: 2>/dev/null | tr -d '+'
}
readout_width() { read -r w _ <<<"$(readout_box)"; echo "$w"; }
# True when the read-out box is within 3 pixels of the given one in every figure.
readout_is() {
    local now=($(readout_box)) want=($1) i
    for i in 0 1 2 3; do
        ((${now[i]} - ${want[i]} <= 3 && ${want[i]} - ${now[i]} <= 3)) || return 1
    done
}
SCREEN_WIDTH=1280
wide_readout() { (($(readout_width) * 100 >= $1 * SCREEN_WIDTH)); }
# Amber pixels: the paused mark's colour.
amber_count() {
    import -display "$DISPLAY" -window root -depth 8 txt:- 2>/dev/null | grep -c '#FFB000' || true
}
paused_mark_shown() { (($(amber_count) > 50)); }
paused_mark_gone() { (($(amber_count) == 0)); }
menu_pick() { # the right-click menu's Nth enabled item from the top
    open_menu 40 40
    local keys=() i
    for ((i = 0; i < $1; i++)); do keys+=(Down); done
    xdotool key "${keys[@]}" Return
    sleep 0.3
}
quit_app() {
    open_menu 40 40
    xdotool key Up Return
    wait_for 10 "the process to end" app_gone
}

start_xvfb 1280 800

# A new user's read-out fills the width: its digits at least 85 %, their shadow beyond them within the window.
write_ini <<<"$COLOURS"
start_app
wait_for 10 "the digits across 85 % of the width" wide_readout 85
first="$(readout_box)"
read -r fw fh fx fy <<<"$first"
((fy > 100 && fy + fh < 696)) || fail "the read-out at $first crosses the titles or the button bar"

# A paused run says so beside the time, and not after the run goes on.
xdotool mousemove --window "$E2E_WID" 40 40 click --repeat 2 --delay 80 1 # starts
xdotool mousemove --window "$E2E_WID" 640 $((fy + fh / 2)) click --repeat 2 --delay 80 1
wait_for 10 "已暂停 while paused" paused_mark_shown
wide_readout 65 || fail "the read-out made way too far for the paused mark: $(readout_box)"
xdotool mousemove --window "$E2E_WID" 640 $((fy + fh / 2)) click --repeat 2 --delay 80 1
wait_for 10 "已暂停 gone on continue" paused_mark_gone
wait_for 10 "the read-out as large as before the pause" readout_is "$first"
xdotool mousemove --window "$E2E_WID" 40 40 click --repeat 2 --delay 80 1 # stops
menu_pick 1                                                                 # 清零
wait_for 10 "the read-out back after 清零" readout_is "$first"

# 智能调整 without stored places, then again after adjust mode stored them: the same layout.
menu_pick 3
wait_for 10 "the smart layout written" ini_has "Title1Top0=$((800 / 14))"
smart="$(readout_box)"
read -r sw sh _ <<<"$smart"
((sw * 100 >= 50 * 1280)) || fail "智能调整 left the read-out at $smart"
menu_pick 2 # 调整 on
menu_pick 2 # 调整 off: every place stored
menu_pick 3
wait_for 10 "the same read-out after 智能调整 with stored places" readout_is "$smart"
import -display "$DISPLAY" -window root "$E2E_DIR/smart.png"
quit_app

# From the time-only window to full screen, another stage, the dialog and its Esc: the read-out keeps its size.
write_ini <<<"$COLOURS
[SYSTEM]
ShowMode=1"
start_app
eval "$(xdotool getwindowgeometry --shell "$E2E_WID")"
xdotool mousemove --window "$E2E_WID" $((WIDTH / 2)) $((HEIGHT / 2)) click --repeat 2 --delay 80 1 # starts
xdotool mousemove --window "$E2E_WID" $((WIDTH / 2)) $((HEIGHT / 2)) click --repeat 2 --delay 80 1 # stops
menu_pick 1                                                                                           # 清零
iconv -f GB18030 -t UTF-8 "$E2E_DIR/js.ini" | tr -d '\r' | sed 's/^ShowMode=1$/ShowMode=0/' >"$E2E_DIR/next.ini"
write_ini <"$E2E_DIR/next.ini"
open_settings_dialog
xdotool key Escape
wait_for 10 "the dialog to close" settings_dialog_gone
wait_for 10 "the full-screen read-out" wide_readout 75
full="$(readout_box)"
focus_app
xdotool key ctrl+2
open_settings_dialog
# The dialog covers the middle; the read-out's ends beside it stay where they were.
readout_is "$full" || fail "the read-out behind the dialog is $(readout_box), was $full"
xdotool key Escape
wait_for 10 "the dialog to close" settings_dialog_gone
wait_for 10 "the read-out as before the dialog" readout_is "$full"
quit_app

# At 1920x1080 the room between the titles and the bar is wide and low: the read-out's box is as
# tall as its digits (not the CJK font's much taller line), so the digits span at least 85 % there too.
kill "$E2E_XVFB_PID"
wait "$E2E_XVFB_PID" 2>/dev/null || true
start_xvfb 1920 1080
SCREEN_WIDTH=1920
write_ini <<<"$COLOURS"
start_app
wait_for 10 "the digits across 85 % of 1920 pixels" wide_readout 85
read -r fw fh fx fy <<<"$(readout_box)"
((fy > 150 && fy + fh < 930)) || fail "the read-out at $fw x $fh +$fx +$fy crosses the titles or the button bar"
quit_app
echo PASS
