#!/usr/bin/env bash
# Renders the demo phrase through the built VST3 with tovimbra-host and prints
# its figures, then takes shots of the editor (wide, compact, with the preset
# browser open) in a real window on a private X display, and the pictures of
# the shot programs with the widget kit's sheet made from them.
# Usage: tools/demo/run-demo.sh [BUILD_DIR]   (default: build)
set -euo pipefail

build="${1:-build}"
host="$build/tools/host/tovimbra-host"
midi="$build/tools/demo/tovimbra-demo.mid"
vst3=$(ls -d "$build"/plugin/Tovimbra_artefacts/*/VST3/Tovimbra.vst3 2>/dev/null | head -n 1 || true)
out="$build/demo/tovimbra-demo.wav"
shot_programs=("$build/tests/ui/kit/tovimbra_ui_kit_shots" "$build/tests/ui/browser/tovimbra_ui_browser_shots"
               "$build/tests/ui/editor/tovimbra_ui_editor_shots")

for f in "$host" "$midi" "$vst3" "${shot_programs[@]}"; do
    if [ -z "$f" ] || [ ! -e "$f" ]; then
        echo "run-demo: ${f:-the VST3 bundle} is missing; build first (make build)" >&2
        exit 1
    fi
done

mkdir -p "$build/demo"
# The product folder inside the build tree, never the machine's /opt; an
# absolute path, since loading a plug-in may move the working folder.
export TOVIMBRA_APPDATA_ROOT="$(cd "$build" && pwd)/appdata-root"
# Rendering needs no display: a name that leads nowhere keeps JUCE from
# reaching for :0, which may be another program's passing Xvfb.
DISPLAY=:none "$host" render "$vst3" --midi "$midi" --out "$out" --bpm 120 --seconds 3
echo "demo: $out"

# The editor as a person sees it. The preset bar's name (wide layout: the bar
# lies along the bottom right, 282 x 32 at (739, 303)) opens the browser.
shots="$build/demo"
script="$shots/browser-script.txt"
printf 'wait 200\nclick 880 319\nwait 300\nshot %s\n' "$shots/editor-browser.png" > "$script"
"$(dirname "$0")/../../tests/support/with-xvfb.sh" bash -c '
    export DISPLAY="$TOVIMBRA_TEST_DISPLAY"
    "$0" ui "$1" --shot "$2/editor-wide.png" > /dev/null
    "$0" ui "$1" --width 800 --height 300 --shot "$2/editor-compact.png" > /dev/null
    "$0" ui "$1" --script "$3" > /dev/null
' "$host" "$vst3" "$shots" "$script"
echo "editor shots: $shots/editor-wide.png $shots/editor-compact.png $shots/editor-browser.png"

# Pictures of every kit widget, browser part and editor state in build/shots,
# drawn by the shot programs (each on a private X display of its own).
for program in "${shot_programs[@]}"; do
    "$program"
done
echo "shots: $build/shots"

# The widget kit's sheet: every kit widget in each of its states, with the
# generated archive (left) and without it (right).
convert=/usr/bin/convert   # ImageMagick's (the Makefile installs it)
if [ -x "$convert" ]; then
    s="$build/shots"
    "$convert" \( "$s/switches.png" "$s/radio-buttons.png" "$s/tabs.png" "$s/plates.png" "$s/meters.png" "$s/tooltips.png" -background '#d3e6f2' -append \) \
            \( "$s/switches-fallback.png" "$s/radio-buttons-fallback.png" "$s/tabs-fallback.png" "$s/plates-no-archive.png" "$s/meters-no-archive.png" "$s/tooltips-no-archive.png" -background '#d3e6f2' -append \) \
            -background '#d3e6f2' -gravity North +append "$build/demo/widget-sheet.png"
    echo "widget sheet: $build/demo/widget-sheet.png"
fi
