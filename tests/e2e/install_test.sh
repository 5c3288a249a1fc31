#!/usr/bin/env bash
# cmake --install into a fresh prefix gives a desktop program: a valid desktop
# entry and AppStream file, the icons, the manual; --help and --version work
# without a display. Installed read-only and run by an unprivileged user, the
# timer keeps its settings in ~/.config/horavox (created at the first change,
# not before), carries its icon and the WM_CLASS the desktop entry names, and
# its help command hands the installed manual to the desktop's opener, and a
# bare sound name finds the program's own sounds, which play. In a folder the
# user can write, the settings stay beside the executable; run by root from a
# system folder, they go to root's own ~/.config/horavox all the same.
source "$(dirname "$0")/lib.sh"
BUILD_DIR="${3:?usage: $0 horavox hv_wm_close build-dir}"
ID=org.horavox.Horavox
PREFIX="$E2E_DIR/prefix"
chmod 755 "$E2E_DIR"

cmake --install "$BUILD_DIR" --prefix "$PREFIX" >"$E2E_DIR/install.log" || fail "cmake --install failed"
for f in bin/horavox share/applications/$ID.desktop share/metainfo/$ID.metainfo.xml \
    share/icons/hicolor/scalable/apps/$ID.svg share/icons/hicolor/48x48/apps/$ID.png \
    share/icons/hicolor/256x256/apps/$ID.png share/horavox/manual/index.html share/man/man1/horavox.1.gz \
    share/doc/horavox/copyright share/doc/horavox/changelog.gz share/horavox/sounds/start-tone.ogg \
    share/horavox/sounds/warning-chime.ogg share/horavox/sounds/final-seconds-tick.ogg \
    share/horavox/sounds/overtime-bell.ogg; do
    [[ -f "$PREFIX/$f" ]] || fail "not installed: $f"
done
ls "$PREFIX"/share/horavox/manual/images/*.png >/dev/null 2>&1 || fail "the manual has no pictures"
[[ -z "$(find "$PREFIX/share/horavox/manual" -name '*.sh')" ]] || fail "a script in the installed manual"
[[ "$(zcat "$PREFIX/share/man/man1/horavox.1.gz")" == ".TH HORAVOX 1 "* ]] || fail "the manual page does not read"
desktop-file-validate "$PREFIX/share/applications/$ID.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$PREFIX/share/metainfo/$ID.metainfo.xml" >"$E2E_DIR/appstream.log" 2>&1 ||
    fail "appstreamcli validate: $(cat "$E2E_DIR/appstream.log")"

# The command line needs no display.
HV="$PREFIX/bin/horavox"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$HV" --version >"$E2E_DIR/out" || fail "--version"
grep -q '^horavox [0-9]' "$E2E_DIR/out" || fail "--version printed: $(cat "$E2E_DIR/out")"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$HV" --help >"$E2E_DIR/out" || fail "--help"
grep -q -- '--config' "$E2E_DIR/out" || fail "--help printed: $(cat "$E2E_DIR/out")"
status=0
env -u DISPLAY "$HV" --no-such-option >"$E2E_DIR/out" 2>"$E2E_DIR/err" || status=$?
[[ "$status" == 2 ]] || fail "an unknown option exited with $status"
grep -q -- '--no-such-option' "$E2E_DIR/err" && grep -q -- '--config' "$E2E_DIR/err" || fail "no usage for an unknown option"

# An unprivileged user, as root would write anywhere.
# (A command, not a function, so that $! is the timer's own process id.)
if [[ $(id -u) == 0 ]]; then
    AS_USER=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    owner=nobody
else
    AS_USER=()
    owner="$(id -un)"
fi
chmod -R a-w "$PREFIX"
start_installed() { # HOME, then the program's path
    local home="$1"
    mkdir -p "$home" "$home/run" "$home/opener"
    # A stand-in for the desktop's opener, recording what it was asked to open.
    printf '#!/bin/sh\nprintf "%%s\\n" "$1" >"%s/opened"\n' "$home" >"$home/opener/xdg-open"
    chmod 755 "$home/opener/xdg-open"
    chmod 700 "$home/run"
    chown -R "$owner" "$home"
    "${AS_USER[@]}" env -u XDG_CONFIG_HOME HOME="$home" XDG_RUNTIME_DIR="$home/run" PATH="$home/opener:/usr/bin:/bin" \
        "$2" >"$E2E_DIR/app.log" 2>&1 &
    E2E_APP_PID=$!
    wait_for 20 "the timer window" xdotool search --onlyvisible --name '^Horavox'
    E2E_WID="$(xdotool search --onlyvisible --name '^Horavox' | sed -n 1p)"
}
quit_app() {
    open_menu 40 40
    xdotool key Up Return
    wait_for 10 "the process to end" app_gone
}
file_has() { iconv -f GB18030 -t UTF-8 "$1" 2>/dev/null | tr -d '\r' | grep -x -- "$2" >/dev/null; }

start_xvfb
HOME1="$E2E_DIR/home"
start_installed "$HOME1" "$HV"
[[ "$(ps -o user= -p "$E2E_APP_PID" | tr -d ' ')" == "$owner" ]] || fail "the timer does not run as $owner"
[[ ! -e "$HOME1/.config" ]] || fail "the settings folder was made before any change"

# The window carries the icon and the class the desktop entry names.
wm_class="$(xprop -id "$E2E_WID" WM_CLASS)"
startup_class="$(sed -n 's/^StartupWMClass=//p' "$PREFIX/share/applications/$ID.desktop")"
[[ "$wm_class" == *"\"$startup_class\""* ]] || fail "WM_CLASS is $wm_class, the desktop entry says $startup_class"
icon="$(xprop -id "$E2E_WID" _NET_WM_ICON)" # whole, as grep -q would cut the pipe
[[ "$icon" == *"Icon (16 x 16)"* && "$icon" == *"Icon (48 x 48)"* ]] || fail "the window has no icon: ${icon:0:80}"

focus_app
xdotool key ctrl+m
wait_for 10 "Mute=1 in ~/.config/horavox/js.ini" file_has "$HOME1/.config/horavox/js.ini" "Mute=1"
[[ ! -e "$PREFIX/bin/js.ini" ]] || fail "js.ini beside the read-only executable"

# 帮助, the second item from the bottom of the menu, opens the installed manual.
open_menu 40 40
xdotool key Up Up Return
wait_for 10 "the opener to be called" test -s "$HOME1/opened"
[[ "$(cat "$HOME1/opened")" == "file://$PREFIX/share/horavox/manual/index.html" ]] ||
    fail "the opener was asked for $(cat "$HOME1/opened")"
quit_app

# A folder the user can write keeps the file beside the executable, as a portable copy.
PORTABLE="$E2E_DIR/portable"
mkdir "$PORTABLE"
cp "$HV" "$PORTABLE/horavox"
chown -R "$owner" "$PORTABLE"
HOME2="$E2E_DIR/home2"
start_installed "$HOME2" "$PORTABLE/horavox"
focus_app
xdotool key ctrl+m
wait_for 10 "Mute=1 beside the executable" file_has "$PORTABLE/js.ini" "Mute=1"
[[ ! -e "$HOME2/.config/horavox" ]] || fail "a portable copy wrote into the home folder"
quit_app

# A bare sound name finds the sound installed with the program, and it is heard:
# the start tone in what SDL's disk driver mixed once the run starts.
HOME3="$E2E_DIR/home3"
mkdir -p "$HOME3/.config/horavox"
printf '[SYSTEM]\r\njsMode=1\r\nShowButtons=0\r\n[Sound]\r\nSF0=start-tone.ogg\r\n' >"$HOME3/.config/horavox/js.ini"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$HOME3/mixed.raw" start_installed "$HOME3" "$HV"
loud() {
    [[ -s "$HOME3/mixed.raw" ]] && /usr/bin/python3 -c '
import array, sys
samples = array.array("h", open(sys.argv[1], "rb").read())
sys.exit(0 if samples and max(abs(s) for s in samples) > 3000 else 1)' "$HOME3/mixed.raw"
}
wait_for 10 "the sound device to open ahead of the start" test -e "$HOME3/mixed.raw"
loud && fail "sound before the start"
xdotool mousemove --window "$E2E_WID" 1265 190
xdotool click --repeat 2 --delay 80 1
wait_for 10 "the installed start tone to be heard" loud
kill "$E2E_APP_PID" # a running timer asks to be stopped before it quits
wait_for 10 "the process to end" app_gone

# Root could write /opt/horavox/bin, yet the timer installed there keeps out of
# it. The /opt it sees is a private one, mounted for that process alone.
if [[ $(id -u) == 0 ]] && unshare -m true 2>/dev/null; then
    HOME4="$E2E_DIR/root-home"
    mkdir -p "$HOME4/run"
    chmod 700 "$HOME4/run"
    env -u XDG_CONFIG_HOME HOME="$HOME4" XDG_RUNTIME_DIR="$HOME4/run" unshare -m bash -c \
        'mount -t tmpfs horavox /opt && cp -a "$1" /opt/horavox && chmod -R u+w /opt/horavox &&
         exec /opt/horavox/bin/horavox' _ "$PREFIX" >"$E2E_DIR/app.log" 2>&1 &
    E2E_APP_PID=$!
    wait_for 20 "the timer window" xdotool search --onlyvisible --name '^Horavox'
    E2E_WID="$(xdotool search --onlyvisible --name '^Horavox' | sed -n 1p)"
    focus_app
    xdotool key ctrl+m
    wait_for 10 "Mute=1 in root's ~/.config/horavox/js.ini" file_has "$HOME4/.config/horavox/js.ini" "Mute=1"
    seen="$(ls -A "/proc/$E2E_APP_PID/root/opt/horavox/bin")"
    [[ "$seen" == horavox ]] || fail "the system folder holds more than the program: $seen"
    quit_app
fi
echo PASS
