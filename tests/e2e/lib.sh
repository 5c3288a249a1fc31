# Shared steps of the end-to-end tests: a private Xvfb, a copy of the real
# binary in a fresh directory (so js.ini starts absent), xdotool, and polling
# with a timeout instead of fixed sleeps.
set -euo pipefail
set -E
trap 'e2e_status=$?; echo "FAIL: $(basename "$0"):$LINENO: $BASH_COMMAND exited with $e2e_status" >&2' ERR

E2E_BINARY="${1:?usage: $0 path/to/horavox path/to/hv_wm_close}"
E2E_WM_CLOSE="${2:-}"
E2E_DIR="$(mktemp -d /tmp/horavox-e2e.XXXXXX)"
E2E_XVFB_PID=""
E2E_APP_PID=""
E2E_OTHER_PIDS=()
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
unset QT_QPA_PLATFORM

# Runs at exit whatever happened: a step that fails here (a helper that already
# ended) must neither skip the rest nor turn a passed test into a failed one.
e2e_cleanup() {
    set +e
    trap - ERR
    local pid
    for pid in "$E2E_APP_PID" "${E2E_OTHER_PIDS[@]}" "$E2E_XVFB_PID"; do
        [[ -n "$pid" ]] && kill "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    rm -rf "$E2E_DIR"
    return 0
}
trap e2e_cleanup EXIT

# stop_at_exit PID...: other processes a test started, stopped with the program.
stop_at_exit() { E2E_OTHER_PIDS+=("$@"); }

fail() {
    echo "FAIL: $*" >&2
    if [[ -n "${DISPLAY:-}" ]]; then
        import -display "$DISPLAY" -window root "/tmp/horavox-e2e-fail-$(basename "$0" .sh).png" 2>/dev/null || true
        echo "screenshot: /tmp/horavox-e2e-fail-$(basename "$0" .sh).png" >&2
        echo "timer window: ${E2E_WID:-none}" >&2
        xwininfo -root -tree 2>/dev/null | grep -v "has no name" | head -n 20 >&2 || true
    fi
    if [[ -s "$E2E_DIR/app.log" ]]; then
        echo "--- app.log" >&2
        tail -n 20 "$E2E_DIR/app.log" >&2
    fi
    exit 1
}

now_us() { echo "${EPOCHREALTIME/./}"; }
to_us() { awk -v s="$1" 'BEGIN { printf "%d", s * 1000000 }'; }

# poll_for SECONDS COMMAND...: true as soon as the command succeeds, false after the time.
poll_for() {
    local deadline=$(($(now_us) + $(to_us "$1")))
    shift
    until "$@" >/dev/null 2>&1; do
        (($(now_us) < deadline)) || return 1
        sleep 0.1
    done
}

# wait_for TIMEOUT_SECONDS DESCRIPTION COMMAND...: polls every 0.1 s, fails the test after the time.
wait_for() {
    local timeout="$1" what="$2"
    shift 2
    poll_for "$timeout" "$@" || fail "timed out waiting for: $what"
}

start_xvfb() {
    local width="${1:-1280}" height="${2:-800}"
    # -displayfd lets the server pick a free display itself, so parallel tests never share one.
    : >"$E2E_DIR/display"
    # -noreset: a server that resets when its last client leaves refuses the next one meanwhile.
    Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp -noreset 3>"$E2E_DIR/display" >/dev/null 2>&1 &
    E2E_XVFB_PID=$!
    poll_for 15 grep -q '[0-9]' "$E2E_DIR/display" || fail "no Xvfb display could be started"
    export DISPLAY=":$(tr -dc '0-9' <"$E2E_DIR/display")"
    wait_for 15 "the X server" xdpyinfo
}

# The remote control on a free loopback port: PORT, TOKEN and BASE for the
# settings and the requests, api to ask the program.
use_loopback_remote() {
    PORT="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
    TOKEN="e2e0123456789abcdef0123456789abc"
    BASE="http://127.0.0.1:$PORT"
}
api() { curl -s --noproxy '*' --max-time 5 "$@"; }

# Writes js.ini (given as UTF-8 text with LF line ends) as GBK with CRLF, beside the binary.
write_ini() {
    iconv -f UTF-8 -t GB18030 | sed 's/$/\r/' >"$E2E_DIR/js.ini"
}

start_app() {
    cp "$E2E_BINARY" "$E2E_DIR/horavox"
    (cd "$E2E_DIR" && exec ./horavox) >"$E2E_DIR/app.log" 2>&1 &
    E2E_APP_PID=$!
    wait_for 20 "the timer window" xdotool search --onlyvisible --name '^Horavox'
    E2E_WID="$(xdotool search --onlyvisible --name '^Horavox' | sed -n 1p)"
}

app_running() { kill -0 "$E2E_APP_PID" 2>/dev/null; }
app_gone() { ! kill -0 "$E2E_APP_PID" 2>/dev/null; }

# The colour of the screen pixel at X Y as RRGGBB.
pixel() {
    import -display "$DISPLAY" -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
        sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | sed -n 1p | tr 'a-f' 'A-F'
}
pixel_is() { [[ "$(pixel "$1" "$2")" == "$3" ]]; }

# grep reads to the end (no -q): with pipefail, a writer cut off by an early exit would fail the check.
ini_has() { iconv -f GB18030 -t UTF-8 "$E2E_DIR/js.ini" 2>/dev/null | tr -d '\r' | grep -x -- "$1" >/dev/null; }

# A window whose title is exactly the text (message boxes use their caption).
window_named() { xdotool search --onlyvisible --name "^$1\$"; }

focus_app() { xdotool windowfocus --sync "$E2E_WID" 2>/dev/null || xdotool windowfocus "$E2E_WID"; }

# The settings dialog "设置": opened with Ctrl+S and focused; gone once closed.
settings_dialog() { window_named "设置" | sed -n 1p; }
settings_dialog_gone() { ! xdotool search --onlyvisible --name '^设置$' >/dev/null 2>&1; }
open_settings_dialog() {
    focus_app
    xdotool key ctrl+s
    wait_for 10 "the settings dialog" window_named "设置"
    xdotool windowfocus "$(settings_dialog)"
}

# Opens the right-click menu at X Y of the timer window.
# A right-click that comes while the previous menu is still closing is lost, so it is repeated.
open_menu() {
    local try
    for try in 1 2 3; do
        xdotool mousemove --window "$E2E_WID" "$1" "$2" click 3
        poll_for 2 bash -c "xdotool search --onlyvisible --class horavox | wc -l | grep -qv '^1$'" && return 0
    done
    fail "timed out waiting for: the right-click menu"
}

# Asks the timer window to close, as the close box of a window manager does.
# A loaded machine can lose the first request, so it is repeated until CHECK holds.
request_close_until() {
    local tries
    for tries in 1 2 3 4 5 6 7 8 9 10; do
        "$E2E_WM_CLOSE" "$E2E_WID" 2>/dev/null || true
        poll_for 3 "$@" && return 0
    done
    return 1
}

# The accessibility bus of the display (start_xvfb first); the program looks for it once, when it starts.
start_a11y_bus() {
    export QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    stop_at_exit $!
    wait_for 15 "the accessibility bus" dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus \
        org.a11y.Bus.GetAddress
}

# A real window manager on the display (start_xvfb first): openbox, as on a desktop.
start_window_manager() {
    openbox --sm-disable >"$E2E_DIR/openbox.log" 2>&1 &
    stop_at_exit $!
    wait_for 15 "the window manager" wmctrl -m
}

# A window of one solid colour (RRGGBB) titled NAME, made full screen by the window manager and focused.
full_screen_window() {
    local name="$1" colour="$2"
    xlogo -name "$name" -bg "#$colour" -fg "#$colour" >/dev/null 2>&1 &
    stop_at_exit $!
    wait_for 15 "the window $name" bash -c "wmctrl -l | grep -q ' $name\$'"
    wmctrl -r "$name" -b add,fullscreen
    wmctrl -a "$name"
    wait_for 15 "$name full screen" bash -c "xprop -id \$(wmctrl -l | awk '\$NF == \"$name\" { print \$1 }') _NET_WM_STATE | grep -q FULLSCREEN"
}

# The colour at the centre of window WID.
window_centre_pixel() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    pixel $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
}
