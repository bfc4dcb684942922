#!/usr/bin/env bash
# Takes the menu pictures of the README with the game itself: a data folder with some play saved
# (formrun-save), then one offscreen picture per screen, each after a touch script (places are
# pixels of the 1280 x 720 screen from its top-left corner).
#   docs/gallery/shots.sh [BUILD_BIN]     (default build/bin)
set -euo pipefail
cd "$(dirname "$0")/../.."
bin="${1:-build/bin}"
out=docs/gallery
saves=$(mktemp -d)
scripts=$(mktemp -d)
trap 'rm -rf "$saves" "$scripts"' EXIT

set_value() { "$bin/formrun-save" --data-dir "$saves/base" set "$1" "$2" --role "$3" >/dev/null; }
mkdir -p "$saves/base"
set_value Daybreakpnm 64 stats
set_value Daybreakcs 2 stats
set_value Daybreakta 23 stats
set_value Daybreaktj 187 stats
set_value ta 41 level-stats
set_value tj 512 level-stats
set_value cs 2 level-stats

tap() { printf '%s down %s %s\n%s up %s %s\n' "$1" "$2" "$3" "$1" "$2" "$3"; }
tab() { tap 0.2 $((128 + 256 * $1)) 680; }  # the bottom bar's tabs, 0 to 4

# shot NAME SIZE [SCRIPT]: the picture 0.6 s (1 s with a dialog) after the start-up.
shot() {
    local at=0.6 input=()
    rm -rf "$saves/run" && cp -r "$saves/base" "$saves/run"
    if [ $# -ge 3 ]; then
        printf '%s\n' "$3" > "$scripts/$1.txt"
        input=(--input "$scripts/$1.txt")
        at=1.0
    fi
    "$bin/formrun" --data-dir "$saves/run" --size "$2" "${input[@]}" \
        --screenshot "$out/$1.png" --at "$at" >/dev/null
}

shot games 1280x720
shot games-4x3 1024x768
shot games-21x9 2560x1080
shot challenges 1280x720 "$(tab 0)"
shot character 1280x720 "$(tab 1)"
shot statistics 1280x720 "$(tab 3)"
shot settings 1280x720 "$(tab 4)"
shot level-statistics 1280x720 "$(tap 0.2 1217 57)"
shot how-to-play 1280x720 "$(tab 4; tap 0.5 487 500)"
shot welcome 1280x720 "$(tab 4; tap 0.5 793 500)"
# A swipe by touch from the first card to the second: the strip follows the finger.
shot swipe 1280x720 "0.3 down 900 300
0.5 move 700 300
0.9 move 560 300
1.1 move 560 300"
# A portrait window: the game letterboxed at 4:3, paused.
rm -rf "$saves/run" && cp -r "$saves/base" "$saves/run"
tap 2.0 1240 40 > "$scripts/pause.txt"
"$bin/formrun" --data-dir "$saves/run" --size 720x1280 --level 0 --input "$scripts/pause.txt" \
    --screenshot "$out/portrait-pause.png" --at 2.5 >/dev/null
