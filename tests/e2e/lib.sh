# Shared steps of the end-to-end tests: a private Xvfb, a copy of the real
# binary in a fresh directory (so js.ini starts absent), xdotool, and polling
# with a timeout instead of fixed sleeps.
set -euo pipefail

E2E_BINARY="${1:?usage: $0 path/to/horavox path/to/hv_wm_close}"
E2E_WM_CLOSE="${2:-}"
E2E_DIR="$(mktemp -d /tmp/horavox-e2e.XXXXXX)"
E2E_XVFB_PID=""
E2E_APP_PID=""
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
unset QT_QPA_PLATFORM

e2e_cleanup() {
    [[ -n "$E2E_APP_PID" ]] && kill "$E2E_APP_PID" 2>/dev/null || true
    [[ -n "$E2E_XVFB_PID" ]] && kill "$E2E_XVFB_PID" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [[ -n "${DISPLAY:-}" ]]; then
        import -display "$DISPLAY" -window root "/tmp/horavox-e2e-fail-$(basename "$0" .sh).png" 2>/dev/null || true
        echo "screenshot: /tmp/horavox-e2e-fail-$(basename "$0" .sh).png" >&2
        echo "timer window: ${E2E_WID:-none}" >&2
        xwininfo -root -tree 2>/dev/null | grep -v "has no name" | head -n 20 >&2 || true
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
    local width="${1:-1280}" height="${2:-800}" n
    for n in $(seq 90 140); do
        [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
        Xvfb ":$n" -screen 0 "${width}x${height}x24" -nolisten tcp >/dev/null 2>&1 &
        E2E_XVFB_PID=$!
        export DISPLAY=":$n"
        local deadline=$((SECONDS + 15))
        while ((SECONDS < deadline)); do
            xdpyinfo >/dev/null 2>&1 && return 0
            kill -0 "$E2E_XVFB_PID" 2>/dev/null || break
            sleep 0.1
        done
        kill "$E2E_XVFB_PID" 2>/dev/null || true
        E2E_XVFB_PID=""
    done
    fail "no Xvfb display could be started"
}

# Writes js.ini (given as UTF-8 text with LF line ends) as GBK with CRLF, beside the binary.
write_ini() {
    iconv -f UTF-8 -t GB18030 | sed 's/$/\r/' >"$E2E_DIR/js.ini"
}

start_app() {
    cp "$E2E_BINARY" "$E2E_DIR/horavox"
    (cd "$E2E_DIR" && exec ./horavox) >"$E2E_DIR/app.log" 2>&1 &
    E2E_APP_PID=$!
    wait_for 20 "the timer window" xdotool search --onlyvisible --name '^Horavox'
    E2E_WID="$(xdotool search --onlyvisible --name '^Horavox' | head -n 1)"
}

app_running() { kill -0 "$E2E_APP_PID" 2>/dev/null; }
app_gone() { ! kill -0 "$E2E_APP_PID" 2>/dev/null; }

# The colour of the screen pixel at X Y as RRGGBB.
pixel() {
    import -display "$DISPLAY" -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
        sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | head -n 1 | tr 'a-f' 'A-F'
}
pixel_is() { [[ "$(pixel "$1" "$2")" == "$3" ]]; }

ini_has() { iconv -f GB18030 -t UTF-8 "$E2E_DIR/js.ini" 2>/dev/null | tr -d '\r' | grep -qx -- "$1"; }

# A window whose title is exactly the text (message boxes use their caption).
window_named() { xdotool search --onlyvisible --name "^$1\$"; }

focus_app() { xdotool windowfocus --sync "$E2E_WID" 2>/dev/null || xdotool windowfocus "$E2E_WID"; }

# Opens the right-click menu at X Y of the timer window.
open_menu() {
    xdotool mousemove --window "$E2E_WID" "$1" "$2" click 3
    wait_for 5 "the right-click menu" bash -c "xdotool search --onlyvisible --class horavox | wc -l | grep -qv '^1$'"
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
