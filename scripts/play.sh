#!/usr/bin/env bash
# Builds the game and starts it; extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target hopbrawl
if [[ $# -eq 0 ]]; then
    set -- --headless --autoplay --levels 3
fi
exec build/release/hopbrawl "$@"
