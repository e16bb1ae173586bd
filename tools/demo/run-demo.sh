#!/usr/bin/env bash
# Renders the demo phrase through the built VST3 with tovimbra-host and prints
# its figures. Usage: tools/demo/run-demo.sh [BUILD_DIR]   (default: build)
set -euo pipefail

build="${1:-build}"
host="$build/tools/host/tovimbra-host"
midi="$build/tools/demo/tovimbra-demo.mid"
vst3=$(ls -d "$build"/plugin/Tovimbra_artefacts/*/VST3/Tovimbra.vst3 2>/dev/null | head -n 1 || true)
out="$build/demo/tovimbra-demo.wav"

for f in "$host" "$midi" "$vst3"; do
    if [ -z "$f" ] || [ ! -e "$f" ]; then
        echo "run-demo: ${f:-the VST3 bundle} is missing; build first (make build)" >&2
        exit 1
    fi
done

mkdir -p "$build/demo"
# The product folder inside the build tree, never the machine's /opt.
TOVIMBRA_APPDATA_ROOT="$build/appdata-root" \
    "$host" render "$vst3" --midi "$midi" --out "$out" --bpm 120 --seconds 3
echo "demo: $out"
