#!/usr/bin/env bash
# The real program: bad starts end in one clear line, and in a window it reaches the menu and ends cleanly on SIGTERM.
# Run it under xvfb-run, with the program's path.
set -u
game=$1
work=$(mktemp -d)
trap 'kill "${pid:-}" 2>/dev/null; rm -rf "$work"' EXIT
fail() {
  echo "FAILED: $1"
  cat "$work/log"
  exit 1
}

"$game" --no-such-option >"$work/log" 2>&1 && fail "an unknown option was accepted"
grep -q '^Usage' "$work/log" || fail "an unknown option printed no usage"

env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 60 "$game" --profile "$work/profile" >"$work/log" 2>&1 &&
  fail "it ran without a display"
[ "$(wc -l <"$work/log")" = 1 ] && grep -qi display "$work/log" || fail "without a display it should say so in one line"

"$game" --profile "$work/profile" --size 960x540 >"$work/log" 2>&1 &
pid=$!
for _ in $(seq 1200); do
  grep -q 'Scene loaded: MenuScene' "$work/log" && break
  kill -0 "$pid" 2>/dev/null || fail "it ended before the menu"
  sleep 0.1
done
grep -q 'Scene loaded: MenuScene' "$work/log" || fail "it did not reach the menu"
xdotool search --name 'Korvale Flight' >/dev/null || fail "there is no window"
sleep 2
kill -TERM "$pid"
wait "$pid" || fail "it did not end cleanly"
! grep -qE '^[0-9:.]+ error: ' "$work/log" || fail "it logged an error"
