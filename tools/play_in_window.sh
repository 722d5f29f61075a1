#!/usr/bin/env bash
# Plays the sample in a real window on a virtual X display, driven by real mouse and key events: types a name and a
# password, sets out, walks by the keys, leaps, walks to a tapped place, opens the bag and the settings, chats, and
# closes the window. Saves a picture of each step in DIR (default: build/window), and fails when the client dies, logs
# an error other than the notices of a healthy run, or does not end when its window is closed. Needs Xvfb, xdotool and
# ImageMagick, which ./run installs.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

readonly PICTURES=${1:-build/window}
readonly BIN=build/release/bin
readonly OUT=build/release/sample
readonly WIDTH=1280
readonly HEIGHT=720

# The errors that the client writes although nothing is wrong, as the tour knows them.
readonly NOTICES='当前正在使用RGUI|当前包开启了多语言版本|SetCDN|加载Lua1|\[Socket\] Connect|资源版本发生变化'

# Generous, because a busy machine draws the village slowly in software.
readonly LOGIN_SECONDS=20
readonly VILLAGE_SECONDS=30
readonly CLOSE_SECONDS=10
readonly LEAP_SECONDS=0.4
readonly TAPPED_WALK_SECONDS=4
# For a view's pictures to arrive and its opening to end.
readonly VIEW_SECONDS=3

fail() {
    echo "play_in_window: $*" >&2
    exit 1
}

for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || fail "$tool is missing; ./run installs it"
done
[[ -f build/release/build.ninja ]] || cmake --preset release >/dev/null
ninja -C build/release "-j${JOBS:-$(nproc)}" lightfoot lightfoot-serve cooked_sample >/dev/null

work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$PICTURES"

exec {display_output}< <(exec Xvfb -displayfd 1 -screen 0 "${WIDTH}x${HEIGHT}x24" -nolisten tcp 2>"$work/xvfb.log")
pids+=($!)
read -r -t 10 display <&"$display_output" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$display

exec {server_output}< <(exec "$BIN/lightfoot-serve" "$OUT/cooked" --port 0 --game-port 0)
pids+=($!)
read -r -t 10 announcement <&"$server_output" || fail "the server did not start"

"$BIN/lightfoot" --package "$OUT/cooked/package" --data "$work/data" --query-url "${announcement##* }" \
    --size "${WIDTH}x${HEIGHT}" 2>"$work/client.log" &
client=$!
pids+=("$client")

window=$(timeout 20 xdotool search --sync --name '^Lightfoot$' | head -n 1) || fail "no window opened"

# Places are in thousandths of the window, because the interface scales with it.
click() {
    xdotool mousemove --window "$window" $((WIDTH * $1 / 1000)) $((HEIGHT * $2 / 1000)) click 1
}

picture() {
    kill -0 "$client" 2>/dev/null || fail "the client died before \"$1\"; its log is:"$'\n'"$(cat "$work/client.log")"
    import -window root "$PICTURES/$1.png"
}

sleep "$LOGIN_SECONDS"
picture 1-login
click 500 463
xdotool type --delay 50 "swallow"
click 500 556
xdotool type --delay 50 "pw"
picture 2-typed
click 500 743

sleep "$VILLAGE_SECONDS"
picture 3-village
xdotool keydown w sleep 2 keyup w keydown a sleep 1 keyup a
picture 4-walked
# Pictured in the air, while the afterimages fade.
xdotool key space
sleep "$LEAP_SECONDS"
picture 5-leap
sleep "$VIEW_SECONDS"
click 700 600
sleep "$TAPPED_WALK_SECONDS"
picture 6-tapped
click 837 63
sleep "$VIEW_SECONDS"
picture 7-bag
click 806 143
sleep 1
click 938 63
sleep "$VIEW_SECONDS"
picture 8-settings
click 701 269
sleep 1
click 770 929
xdotool type --delay 50 "hello"
click 942 929
sleep 2
picture 9-chat

# Without a window manager nothing can close the window, so the client is asked to end as a desktop session ends it.
kill -TERM "$client"
for ((waited = 0; waited < CLOSE_SECONDS; ++waited)); do
    kill -0 "$client" 2>/dev/null || break
    sleep 1
done
kill -0 "$client" 2>/dev/null && fail "the client did not end when asked to"
wait "$client" || fail "the client ended with $?; its log is:"$'\n'"$(cat "$work/client.log")"

if grep '^\[Error\]' "$work/client.log" | grep -Ev "$NOTICES"; then
    fail "the client logged the errors above"
fi
echo "The pictures of the window are in $PICTURES"
