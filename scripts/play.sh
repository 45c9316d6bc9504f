#!/usr/bin/env bash
# Builds the game and starts it; extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target hopbrawl
if [[ $# -eq 0 ]]; then
    if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${SDL_VIDEODRIVER:-}" ]]; then
        echo "no display available; running the headless demo instead" >&2
        set -- --headless --autoplay --levels 3
    fi
fi
exec build/release/hopbrawl "$@"
