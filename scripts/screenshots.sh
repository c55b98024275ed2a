#!/usr/bin/env bash
# Writes a PNG of each page of the game into docs/screenshots/, at the
# desktop's 540x960 window and on a 1080x2340 phone, with the program's own
# options: --screenshot, --page (a page of the game over a level, the
# out-of-moves offer, a story dialogue's bubble, a menu) and --title (the
# title's menus). Each run has a data folder of its own, so every page shows
# a new player's game.
#
#   scripts/screenshots.sh [path/to/grelm]
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
grelm="${1:-$root/build/default/bin/grelm}"
out="$root/docs/screenshots"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

if [[ ! -x "$grelm" ]]; then
  echo "screenshots.sh: no program at $grelm (build it: cmake --build --preset default --target grelm)" >&2
  exit 1
fi
mkdir -p "$out"

cat > "$work/tall_phone.xml" <<'XML'
<!-- A tall phone of 9:19.5. -->
<device name="phone" width="1080" height="2340"/>
XML

# One picture: its name, then the play command's arguments.
shoot() {
  local name="$1"
  shift
  local data="$work/data-$name-$size"
  rm -rf "$data" "$out/${name}_$size.png"
  # A story level has no goals and no move to wait for: its opening ends
  # with a note, and its picture is still written.
  # One seed for every run without its own, so the pictures come out the
  # same each time.
  local args=("$@")
  [[ " ${args[*]} " == *" --seed "* ]] || args+=(--seed 3)
  "$grelm" "${device[@]}" --data-dir "$data" play "${args[@]}" --screenshot "$out/${name}_$size.png" >"$work/log" 2>&1 || true
  if [[ ! -s "$out/${name}_$size.png" ]]; then
    echo "screenshots.sh: $name at $size failed:" >&2
    cat "$work/log" >&2
    exit 1
  fi
  echo "$out/${name}_$size.png"
}

for size in 540x960 1080x2340; do
  if [[ "$size" == 540x960 ]]; then device=(--device desktop); else device=(--device-profile "$work/tall_phone.xml"); fi
  shoot home --headless --title --page Home
  shoot title_settings --headless --title --page Settings
  shoot title_language --headless --title --page Language
  # The title's smaller pages: the advert's answer, the mail form, the
  # friends (still waiting at first), the credits and How to play.
  for page in Advert MailTest Friends Credits HowToPlay; do
    shoot "title_$(echo "$page" | tr '[:upper:]' '[:lower:]')" --headless --title --page "$page"
  done
  shoot map 1 --headless --page LevelList
  shoot level_popup 1 --headless --page LevelSelectedPopup
  shoot boosters_menu 1 --headless --page BoostersMenu
  # Each rule's level at its start, the deep board among them.
  shoot level01_swap 1 --headless
  # The tutorial's and the story's dialogues while a bubble shows its whole line.
  shoot level04_pair_dialogue 4 --headless --page Dialogue
  shoot level05_evolve 5 --headless
  shoot level06_halves 6 --headless
  shoot level12_story 12 --headless --page Dialogue
  shoot level25_deep 25 --headless
  shoot level27_tap 27 --headless
  shoot level28_extended_tap 28 --headless
  shoot level29_chain 29 --headless
  # The result pages as levels played to their end leave them.
  shoot win 1 --headless --autoplay --seed 2
  shoot lose 14 --headless --autoplay --ai-moves random --seed 7
  shoot win_story 12 --headless --autoplay
  shoot extra_moves_offer 1 --headless --page NoMoreMoves
  shoot store 1 --headless --page Store
  shoot booster_store 1 --headless --page BoosterStore
  shoot shop 1 --headless --page Shop
  shoot wheel 1 --headless --page Wheel
  shoot settings 1 --headless --page Settings
  shoot profiles 1 --headless --page Profiles
done
