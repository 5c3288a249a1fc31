#!/usr/bin/env bash
# The stage output on two monitors (one wide Xvfb screen split with xrandr):
# SYSTEM/Screen puts the full-screen window exactly on the second monitor;
# unplugging it brings the timer to the first, plugging it back returns it;
# the menu's "显示器" moves it. Then, on one 1280x800 screen, a custom window
# stored far off the screen opens on it, and nothing is written for that.
source "$(dirname "$0")/lib.sh"

geometry() { xdotool getwindowgeometry "$E2E_WID" | tr -d ' ' | sed -n 's/^\(Position\|Geometry\)://p' | tr '\n' ' '; }
at() { [[ "$(geometry)" == "$1" ]]; }
quit_app() {
    open_menu 40 40
    xdotool key Up Return
    wait_for 10 "the process to end" app_gone
}
painted() { [[ "$(pixel "$1" "$2")" != "000000" ]]; }
shot() { import -display "$DISPLAY" -window root "${E2E_SHOTS:-$E2E_DIR}/$1.png"; }

start_xvfb 2304 800
# LEFT takes over the output, so the server's own monitor of the whole screen goes (it cannot be deleted).
xrandr --setmonitor LEFT 1280/338x800/211+0+0 screen >/dev/null
xrandr --setmonitor RIGHT 1024/270x768/203+1280+0 none >/dev/null

write_ini <<'INI'
[SYSTEM]
Screen=RIGHT
ShowButtons=0
INI
start_app
wait_for 10 "the window on the right monitor" at "1280,0(screen:0) 1024x768 "
wait_for 10 "the right monitor painted" painted 2300 760
shot right

# Unplugged: the timer comes to the first monitor; the choice stays stored.
xrandr --delmonitor RIGHT
wait_for 10 "the window on the left monitor" at "0,0(screen:0) 1280x800 "
ini_has "Screen=RIGHT" || fail "the stored choice was lost"
wait_for 10 "the whole left monitor painted" painted 1275 795
shot unplugged

# Plugged back: the timer returns.
xrandr --setmonitor RIGHT 1024/270x768/203+1280+0 none >/dev/null
wait_for 10 "the window back on the right monitor" at "1280,0(screen:0) 1024x768 "

# The menu: 显示器 is the eighth item from the bottom; its submenu lists 主屏幕, LEFT, RIGHT.
open_menu 40 40
xdotool key Up Up Up Up Up Up Up Up Right Down Return
wait_for 10 "the window moved by the menu to the left monitor" at "0,0(screen:0) 1280x800 "
wait_for 10 "the choice stored" ini_has "Screen=LEFT"
shot menu
quit_app

# One screen of 1280x800: a custom window stored at 3000,2000 opens on it.
kill "$E2E_XVFB_PID"
wait "$E2E_XVFB_PID" 2>/dev/null || true
start_xvfb 1280 800
write_ini <<'INI'
[SYSTEM]
ShowMode=2
Width=640
Height=400
left_user=3000
Top_user=2000
INI
cp "$E2E_DIR/js.ini" "$E2E_DIR/js.before"
start_app
wait_for 10 "the custom window on the screen" at "640,400(screen:0) 640x400 "
cmp -s "$E2E_DIR/js.ini" "$E2E_DIR/js.before" || fail "the correction was written to the file"
shot custom
quit_app
echo PASS
