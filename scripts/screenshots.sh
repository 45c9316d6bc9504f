#!/usr/bin/env bash
# Takes the README's screenshots (menu, a live match, a result panel) with the release build in
# a window: on the display in DISPLAY, else on a virtual X server of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target hopbrawl >/dev/null
out="$(pwd)/docs"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
script="step 2
waitreal 1.3
screenshot $out/menu.png
click Play
until event GameEvents.GameStart 10
waitreal 2.5
screenshot $out/match.png
autoplay on
until event GameEvents.LevelPassed 180
autoplay off
waitreal 6
screenshot $out/result.png
quit"
# The frame-time readout is for developers; the pictures show the game.
run=(build/release/hopbrawl --seed 4 --no-fps --data-dir "$data" --script -)
if [[ -n "${DISPLAY:-}" ]]; then
    echo "$script" | "${run[@]}" >/dev/null
else
    echo "$script" | xvfb-run -a -s "-screen 0 1280x1024x24" "${run[@]}" >/dev/null
fi
echo "wrote $out/menu.png, $out/match.png and $out/result.png"
