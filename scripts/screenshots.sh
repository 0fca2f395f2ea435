#!/usr/bin/env bash
# Regenerates every screenshot in docs/: the farm after login against the
# development server, the demo scene, the scripted first season and its
# tutorials, the UI feedback scene, the machines, the growing fields with the truck, the visitors and the scarecrow, the whole demo farm, the loading screen, a step of
# the intro story, the error popup and each page of the asset pack's contact
# sheet. Builds first; draws under a virtual X display when there is none,
# with Mesa's software renderer and no sound device.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${FARM_BUILD_DIR:-$root/build}"
FARM_BUILD_DIR="$build_dir" "$root/scripts/build.sh"

export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
display=()
if [[ -z "${DISPLAY:-}" ]]; then display=(xvfb-run -a -s "-screen 0 1280x720x24"); fi
desktop="$build_dir/desktop"
docs="$root/docs"

# A new player each time, so the picture never depends on an earlier run.
game_data="$(mktemp -d -t farm-screenshot-XXXXXX)"
trap 'rm -rf "$game_data"' EXIT
FARM_BUILD_DIR="$build_dir" FARM_LOGIN_DATA="$game_data" "${display[@]}" \
    "$root/scripts/run-client.sh" farm_game --frames 120 --screenshot "$docs/farm-after-login.png"
"${display[@]}" "$desktop/farm_demo" --frames 90 --screenshot "$docs/farm-demo.png"
# The scripted first season in a window, a picture after each of its steps;
# the season with its tutorials, a picture at each tutorial's first step.
mkdir -p "$docs/tutorials"
rm -f "$docs"/season/*.png "$docs"/tutorials/*.png
FARM_SEASON_SHOTS="$docs/season" "${display[@]}" "$build_dir/tests/desktop/season_script_tests" \
    --gtest_filter=-*WithTutorials*
FARM_SEASON_SHOTS="$docs/tutorials" "${display[@]}" "$build_dir/tests/desktop/season_script_tests" \
    --gtest_filter=*WithTutorials*
# A gallery sheet after that many frames, written to docs/FILE.
sheet() { "${display[@]}" "$desktop/farm_gallery" --sheet "$1" --frames "$2" --screenshot "$docs/$3" "${@:4}"; }
sheet ui 90 ui-feedback.png
sheet machines 90 machines.png
sheet farm 30 farm-overview.png
sheet loading 30 loading-screen.png
# The story reaches its shown step after about 2.5 s and holds still there.
sheet story 180 story-step.png
sheet error 30 error-popup.png
# The last part is painted after about 1 s; its experience has flown by 3 s.
sheet painting 180 painting.png
# The truck stops on its way after 5 s; 330 frames are 5.5 s.
sheet fields 330 fields-and-truck.png
sheet clearing 60 clearing.png
sheet visitors 60 visitors.png
sheet ranch 60 ranch.png
# A menu's sheet in both layout sets, as docs/menus/PICTURE-SET.png
# (PICTURE is the sheet's name unless given).
mkdir -p "$docs/menus"
menu_sheet() {
    for set in pad phone; do
        "${display[@]}" "$desktop/farm_gallery" --sheet "$1" --layouts "$set" --frames 30 \
            --screenshot "$docs/menus/${2:-$1}-$set.png"
    done
}
menu_sheet not-enough
menu_sheet recipe
menu_sheet achievements
menu_sheet friends-bar
menu_sheet newspaper
menu_sheet truck-order
menu_sheet roadside-shop
# The sell popup over an empty box with goods chosen, the sell-edit popup
# over a box on sale.
menu_sheet sell-popup
menu_sheet sell-edit-popup
# The guild chat's chat tab (two members' messages) and its help tab.
menu_sheet guild-chat
menu_sheet guild-help
# The join popup waiting with its spinner, the guild's main board, and two
# notices over the help offer.
menu_sheet guild-join
menu_sheet guild-main
menu_sheet guild-notice
# The settings sheet shows one popup per 30 frames, English then traditional
# Chinese; the middle frame of each step, in both layout sets.
settings_shots=(settings adv-settings language farm-name settings-tw adv-settings-tw language-tw farm-name-tw)
for set in pad phone; do
    for step in "${!settings_shots[@]}"; do
        "${display[@]}" "$desktop/farm_gallery" --sheet settings --layouts "$set" \
            --frames $((step * 30 + 15)) --screenshot "$docs/menus/${settings_shots[$step]}-$set.png"
    done
done
# The tutorials' dialogue overlay with a long text, and the visitor request menu.
menu_sheet npc_dialogue npc-message-menu
menu_sheet npc_request npc-request-menu
# The harvest movie runs 3 s before its confirm button shows; 240 frames are 4 s.
for set in pad phone; do
    "${display[@]}" "$desktop/farm_gallery" --sheet tutorial-movie --layouts "$set" --frames 240 \
        --screenshot "$docs/menus/tutorial-movie-$set.png"
done
menu_sheet field-menu
# The HUD over the demo farm, then with the level-up popup, in both layout sets.
for set in pad phone; do
    sheet hud 30 "menus/hud-$set.png" --layouts "$set"
    sheet level-up 60 "menus/level-up-$set.png" --layouts "$set"
    # Traditional Chinese chosen in the language menu, then a farmer's farm
    # visited and followed: its notice shows 4 s from the follow.
    sheet hud-tw 60 "menus/hud-tw-$set.png" --layouts "$set"
done
menu_sheet machine-menu
# Opened on the demo farm as the player opens them: the build shop's machine
# page from the HUD button, the barn's stock and the silo's upgrade page from
# taps on them, the exit menu from the back key. Then the error popup over the
# loading screen and the guild experience bar.
menu_sheet shop
menu_sheet storage-barn
menu_sheet storage-silo
menu_sheet exit
menu_sheet error error-popup
menu_sheet guild-exp-bar

# Pages from 1 until farm_gallery says there is no such page (exit 2).
mkdir -p "$docs/assets"
rm -f "$docs"/assets/contact-sheet-*.png
page=1
while true; do
    status=0
    "${display[@]}" "$desktop/farm_gallery" --sheet assets --page "$page" --frames 3 \
        --screenshot "$docs/assets/contact-sheet-$page.png" || status=$?
    if [[ $status -eq 2 ]]; then break; fi
    if [[ $status -ne 0 ]]; then exit "$status"; fi
    page=$((page + 1))
done
echo "screenshots written to $docs"
