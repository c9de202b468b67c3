#!/bin/bash
# Builds the game and starts it in this terminal.  Arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh" play
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESKLAR_TESTS=OFF -DVESKLAR_BENCH=OFF >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target vesklar
cd "$root"
exec "$root/build/vesklar" "$@"
