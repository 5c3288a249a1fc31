#!/usr/bin/env bash
# Takes the pictures of the user manual from the real program under a private
# Xvfb: the three window modes, the right-click menu, each page of the
# settings dialog and the stage editor. Run from the repository's root after
# a build:  docs/manual/make_screenshots.sh build/bin/horavox [zh|en]
# zh (the default) takes the Chinese manual's pictures into images/, en the
# English manual's into en/images/, with the program and the sample in English.
set -euo pipefail
BINARY="$(realpath "${1:-build/bin/horavox}")"
LANGUAGE_CHOICE="${2:-zh}"
case "$LANGUAGE_CHOICE" in
zh)
    OUT="$(realpath "$(dirname "$0")")/images"
    LANGUAGE_SETTING=zh_CN
    DIALOG_TITLE='设置'
    TAB_X=(30 100 183) # 系统, 阶段/时间/效果, 显示
    INNER_TAB_X=(75 125) # 时间, 效果
    ;;
en)
    OUT="$(realpath "$(dirname "$0")")/en/images"
    LANGUAGE_SETTING=en
    DIALOG_TITLE='Settings'
    TAB_X=(35 135 235) # System, Stages/Times/Effects, Display
    INNER_TAB_X=(80 142) # Times, Effects
    ;;
*)
    echo "usage: $0 BINARY [zh|en]" >&2
    exit 2
    ;;
esac
mkdir -p "$OUT"
WORK="$(mktemp -d /tmp/horavox-shots.XXXXXX)"
export SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$WORK/run"
unset QT_QPA_PLATFORM
mkdir -m 700 "$XDG_RUNTIME_DIR"
APP=""
XVFB=""
cleanup() {
    [[ -n "$APP" ]] && kill "$APP" 2>/dev/null || true
    [[ -n "$XVFB" ]] && kill "$XVFB" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT
trap "exit 1" INT TERM

until_ok() { # SECONDS COMMAND...
    local end=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < end)) || { echo "timed out: $*" >&2; exit 1; }
        sleep 0.1
    done
}
settle() { sleep 0.6; } # let a repaint finish before the picture is taken

: >"$WORK/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$WORK/display" >/dev/null 2>&1 &
XVFB=$!
until_ok 15 grep -q '[0-9]' "$WORK/display"
export DISPLAY=":$(tr -dc '0-9' <"$WORK/display")"
until_ok 15 xdpyinfo

# A sample: a debate with titles, a named stage and a count-down of three minutes.
write_ini() { # more lines of the SYSTEM section on stdin
    local system
    system="$(cat)"
    {
        cat <<'INI'
[SYSTEM]
jsMode=1
Group=1
INI
        echo "Language=$LANGUAGE_SETTING"
        echo "$system"
        if [[ $LANGUAGE_CHOICE == en ]]; then
            sample_en
        else
            sample_zh
        fi
    } | iconv -f UTF-8 -t GB18030 | sed 's/$/\r/' >"$WORK/js.ini"
}
sample_en() {
    cat <<'INI'
[Title1]
Caption=2026 University Debate Championship
[Title2]
Caption=Final: Proposition vs Opposition
[TIME]
Name_1=First proposition speaker
Time_H_ST1=0
Time_M_ST1=3
Time_S_ST1=0
Note_ST1=Please begin
T11=1
Time_M_A11=2
Note_A11=One minute left
T61=1
Time_S_djs1=15
Note_D1=Please wind up
Note_O1=Overtime
Name_2=First opposition speaker
Name_3=Open debate
Name_4=Closing statements
INI
}
sample_zh() {
    cat <<'INI'
[Title1]
Caption=2026 年度大学生辩论赛
[Title2]
Caption=决赛：正方 vs 反方
[TIME]
Name_1=正方一辩 立论
Time_H_ST1=0
Time_M_ST1=3
Time_S_ST1=0
Note_ST1=请开始发言
T11=1
Time_M_A11=2
Note_A11=还有一分钟
T61=1
Time_S_djs1=15
Note_D1=请准备结束
Note_O1=已超时
Name_2=反方一辩 立论
Name_3=自由辩论
Name_4=总结陈词
INI
}
start() {
    cp "$BINARY" "$WORK/horavox"
    (cd "$WORK" && exec ./horavox) >"$WORK/app.log" 2>&1 &
    APP=$!
    until_ok 20 xdotool search --onlyvisible --name '^Horavox'
    WID="$(xdotool search --onlyvisible --name '^Horavox' | sed -n 1p)"
    settle
}
stop() {
    kill -9 "$APP" # the sound library holds SIGTERM once a sound has played
    wait "$APP" 2>/dev/null || true
    APP=""
}
shot_root() { import -display "$DISPLAY" -window root "$@"; }
# 智能调整 from the menu opened at X Y of the window: the fifth item, 100 pixels below.
smart_adjust() {
    xdotool mousemove --window "$WID" "$1" "$2" click 3
    settle
    eval "$(xdotool getwindowgeometry --shell "$WID")"
    xdotool mousemove $((X + $1 + 40)) $((Y + $2 + 100)) click 1
    settle
}

# Full screen: the menu, the settings dialog, then a run.
echo ShowMode=0 | write_ini
start
# The right-click menu, with the stage submenu open.
xdotool mousemove --window "$WID" 300 120 click 3
settle
xdotool mousemove 350 288 # over 阶段选择
settle
shot_root -crop 560x330+280+100 +repage "$OUT/menu.png"
xdotool key Escape Escape
settle

# The settings dialog: each page, by the place of its tab.
xdotool windowfocus --sync "$WID" key ctrl+s
until_ok 10 xdotool search --onlyvisible --name "^$DIALOG_TITLE\$"
DLG="$(xdotool search --onlyvisible --name "^$DIALOG_TITLE\$" | sed -n 1p)"
settle
dialog_page() { # NAME TAB-X TAB-Y [INNER-X INNER-Y]
    xdotool mousemove --window "$DLG" "$2" "$3" click 1
    if (($# > 3)); then
        settle
        xdotool mousemove --window "$DLG" "$4" "$5" click 1
    fi
    settle
    import -display "$DISPLAY" -window "$DLG" "$OUT/$1.png"
}
dialog_page settings-system "${TAB_X[0]}" 14
dialog_page settings-stage "${TAB_X[1]}" 14 "${INNER_TAB_X[0]}" 35
dialog_page settings-effect "${TAB_X[1]}" 14 "${INNER_TAB_X[1]}" 35
dialog_page settings-display "${TAB_X[2]}" 14
xdotool windowfocus --sync "$DLG" key Escape
until_ok 10 bash -c "! xdotool search --onlyvisible --name '^$DIALOG_TITLE\$'"

# Full screen, running, after 智能调整 has fitted the labels to the screen.
smart_adjust 300 120
xdotool mousemove --window "$WID" 60 60 click --repeat 2 --delay 80 1
sleep 2.2
shot_root "$OUT/mode-full.png"
xdotool mousemove --window "$WID" 60 60 click --repeat 2 --delay 80 1 # stop
settle

stop

# Time only, and a custom size.
write_ini <<'INI'
ShowMode=1
INI
start
shot_root -crop 640x400+320+200 +repage "$OUT/mode-time-only.png" # the middle of the screen
stop
write_ini <<'INI'
ShowMode=2
Width=1000
Height=620
left_user=60
Top_user=50
INI
start
smart_adjust 100 60
shot_root "$OUT/mode-custom.png"
stop
echo "pictures in $OUT" >&2
