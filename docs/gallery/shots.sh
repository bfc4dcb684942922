#!/usr/bin/env bash
# Takes the pictures of the README's gallery and menu sections with the game itself: data folders
# with some play saved (formrun-save), then one offscreen picture per screen, each after a touch
# script (places are pixels of the 1280 x 720 screen from its top-left corner).
# The browser version's phone pictures follow when it is built (./dev web) and Chromium is there.
#   docs/gallery/shots.sh [BUILD_BIN]     (default build/bin)
set -euo pipefail
cd "$(dirname "$0")/../.."
bin="${1:-build/bin}"
out=docs/gallery
saves=$(mktemp -d)
scripts=$(mktemp -d)
trap 'rm -rf "$saves" "$scripts"' EXIT

# set_value FOLDER KEY INT ROLE
set_value() { "$bin/formrun-save" --data-dir "$saves/$1" set "$2" "$3" --role "$4" >/dev/null; }
mkdir -p "$saves/played" "$saves/fresh" "$saves/customised" "$saves/persistent" \
    "$saves/mine/my levels"
set_value played Daybreakpnm 64 stats
set_value played Daybreakcs 2 stats
set_value played Daybreakta 23 stats
set_value played Daybreaktj 187 stats
set_value played ta 41 level-stats
set_value played tj 512 level-stats
set_value played cs 2 level-stats
# A level of the player's own: a copy of the first, so named "Daybreak" too, with a best of its
# own beside the shipped Daybreak's.
cp assets/levels/level_0.json "$saves/mine/my levels/level-00000000d4b7.json"
set_value mine Daybreakpnm 64 stats
set_value mine "my levels/level-00000000d4b7/pnm" 37 stats
# The seventh cube in pink and white, and the star coin.
set_value customised cuSh 6 shapes
set_value customised toco 5 colour
set_value customised botco 7 colour
set_value customised coSh 1 shapes
# 300 attempts, and a challenge file written before the newest challenges were added: the menu
# checks those at once and "Persistent" (250 attempts) completes as it starts.
set_value persistent ta 300 level-stats
older=$(python3 -c 'import json; print(json.dumps({"challengeSaves": [
    {"challengeIndex": i, "challengePercentage": 0} for i in range(10)]}, separators=(",", ":")))')
printf '%s' "$("$bin/formrun-save" encrypt "$older" --role challenge-list)" \
    > "$saves/persistent/cll.json"

tap() { printf '%s down %s %s\n%s up %s %s\n' "$1" "$2" "$3" "$1" "$2" "$3"; }
tab() { tap 0.2 $((128 + 256 * $1)) 680; }  # the bottom bar's tabs, 0 to 4

# take NAME SAVES AT [FORMRUN ARGS...]: the picture AT seconds in, over a copy of SAVES.
take() {
    local name=$1 base=$2 at=$3
    shift 3
    rm -rf "$saves/run" && cp -r "$saves/$base" "$saves/run"
    "$bin/formrun" --data-dir "$saves/run" "$@" --screenshot "$out/$name.png" --at "$at" \
        >/dev/null
}
# shot NAME SIZE [SCRIPT]: a menu picture over the played saves, 0.6 s (1 s after a script)
# after the start-up.
shot() {
    if [ $# -ge 3 ]; then
        printf '%s\n' "$3" > "$scripts/$1.txt"
        take "$1" played 1.0 --size "$2" --input "$scripts/$1.txt"
    else
        take "$1" played 0.6 --size "$2"
    fi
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
# The player's own level: back from the first card past the Create card, then its small menu.
{ tap 0.2 60 360; tap 0.6 60 360; } > "$scripts/mine.txt"
take my-level mine 1.4 --input "$scripts/mine.txt"
{ tap 0.2 60 360; tap 0.6 60 360; tap 1.2 413 463; } > "$scripts/mine-menu.txt"
take my-level-menu mine 1.8 --input "$scripts/mine-menu.txt"
# A portrait window: the game letterboxed at 4:3, paused.
tap 2.0 1240 40 > "$scripts/pause.txt"
take portrait-pause played 2.5 --size 720x1280 --level 0 --input "$scripts/pause.txt"

# The level editor, by touch: Previous turns to the Create card, then ground, spikes, a ship
# portal, the coins, the end and the start marker from the palette (at the bottom; ">" and "<"
# turn its pages), each placed with a tap on the level.
level_tap() { tap "$1" "$(python3 -c "print(round(280 + 45 * $2))")" \
    "$(python3 -c "print(round(315 - 45 * $3))")"; }
{
    tap 0.2 60 337; tap 1.2 540 463
    tap 1.6 890 670; tap 1.8 890 670; tap 2.0 890 670
    tap 2.2 517 670; level_tap 2.4 8 -6.5
    tap 2.6 50 423; tap 2.8 50 423; tap 3.0 50 423
    tap 3.2 423 670; level_tap 3.4 5 -4; level_tap 3.6 10 -4; tap 3.8 50 423
    tap 4.0 890 670; tap 4.2 890 670; tap 4.4 237 670; level_tap 4.6 14 -3.5
    tap 4.8 890 670; tap 5.0 890 670; tap 5.2 890 670
    tap 5.4 330 670; level_tap 5.6 1 -2.5
    tap 5.8 703 670; level_tap 6.0 18 0
    tap 6.2 517 50; level_tap 6.4 2.5 -4.5
} > "$scripts/editor.txt"
take editor fresh 7 --input "$scripts/editor.txt"

# The character pickers, after the scripts beside the pictures.
take character-shapes fresh 2.6 --input "$out/character-shapes.txt"
take character-colours fresh 2.6 --input "$out/character-colours.txt"
take challenge-banner persistent 1.3
take level-customised-character customised 10.2 --level 0 --input tests/replays/level_0.txt
take practice fresh 12 --level 0 --practice --input tests/replays/level_0.txt
take night-shift fresh 52.6 --level 2 --input tests/replays/level_2.txt
take glass-garden fresh 83.4 --level 3 --input tests/replays/level_3.txt
take tidewater fresh 66.45 --level 4 --input tests/replays/level_4.txt

# The browser version on a phone, sideways and upright (docs/gallery/phone_shots.js).
if [ -f build-web/site/formrun.wasm ] && command -v chromium >/dev/null; then
    (cd web/test && npm ci --no-audit --no-fund --loglevel=error)
    node docs/gallery/phone_shots.js >/dev/null
else
    echo "shots.sh: the phone pictures need ./dev web and chromium; left as they were" >&2
fi
