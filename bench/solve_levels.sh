#!/bin/sh
# Solves every shipped level with every coin and prints, per level, the solver's summary line
# (result, states searched, seconds) and whether its script wins when the game plays it.
set -eu
cd "$(dirname "$0")/.."
for level in assets/levels/level_*.json; do
    n=$(basename "$level" .json | sed 's/level_//')
    script=$(mktemp)
    data=$(mktemp -d)
    summary=$(build/bin/formrun-solve "$level" --script-out "$script" 2>/dev/null | grep '"event":"solve"' || true)
    played=$(build/bin/formrun --headless --level "$n" --until win --input "$script" \
        --data-dir "$data" 2>/dev/null | grep '"event":"attempt"' || true)
    echo "level $n: $summary"
    echo "level $n played: $played"
    rm -rf "$script" "$data"
done
