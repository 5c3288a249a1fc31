#!/usr/bin/env bash
# The time-only window on top ("幻灯片模式") stays visible over a full-screen
# slide show under a real window manager: when the show goes full screen, when
# it takes the focus again, and when a second one opens.
source "$(dirname "$0")/lib.sh"

write_ini <<INI
[SYSTEM]
jsMode=1
ShowMode=1
CanotBemini=1
INI

start_xvfb
start_window_manager
start_app

timer_shows() { local c; c="$(window_centre_pixel "$E2E_WID")"; [[ -n "$c" && "$c" != "$1" ]]; }
screen_is() { pixel_is 5 5 "$1"; }
# The timer is a window of the root above every full-screen one (xwininfo lists the top first).
timer_on_top() {
    xwininfo -root -children |
        awk -v id="$(printf '0x%x' "$E2E_WID")" '$1 == id { found = 1; exit } / 1280x800\+0\+0 / { exit 1 } END { exit !found }'
}
# A picture of the timer window, to see its read-out change.
timer_picture() {
    eval "$(xdotool getwindowgeometry --shell "$E2E_WID")"
    import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" png:- 2>/dev/null | md5sum
}

full_screen_window slides FF0000
wait_for 10 "the slide show to cover the screen" screen_is FF0000
wait_for 10 "the timer over the full-screen slide show" timer_shows FF0000
wait_for 10 "the timer on top of the stacking order" timer_on_top

# The show takes the focus again and leaves and re-enters full screen.
wmctrl -a slides
wmctrl -r slides -b remove,fullscreen
wmctrl -r slides -b add,fullscreen
wmctrl -a slides
wait_for 10 "the timer over the refocused slide show" timer_shows FF0000

# A second full-screen show opens above the first.
full_screen_window second 00FF00
wait_for 10 "the second show to cover the screen" screen_is 00FF00
wait_for 10 "the timer over the second show" timer_shows 00FF00
timer_on_top || fail "the timer is not the top window"
if [[ -n "${E2E_SHOT:-}" ]]; then import -window root "$E2E_SHOT"; fi

# The timer still takes commands over the show: a double-click starts the run and the read-out moves.
before="$(timer_picture)"
eval "$(xdotool getwindowgeometry --shell "$E2E_WID")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click --repeat 2 --delay 80 1
timer_moved() { [[ "$(timer_picture)" != "$before" ]]; }
wait_for 10 "the read-out to count" timer_moved
timer_shows 00FF00 || fail "the timer went under the show"
app_running || fail "the program ended"
echo "PASS: $(basename "$0")"
