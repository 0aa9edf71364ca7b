#!/usr/bin/env bash
# Sets up, builds the program and runs it on the example script, with its
# data in a fresh temporary folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DDRAVOMEL_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target dravomel
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
./build/dravomel --data "$data" --seed 1 --script "${1:-examples/first-look.txt}"
