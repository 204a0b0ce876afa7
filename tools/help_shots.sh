#!/usr/bin/env bash
# Makes the help pages' pictures (assets/Texture/Help/*.jpg) from the real game: a
# scripted headless run finds the moments, an off-screen drawn replay takes them.
# Usage: tools/help_shots.sh [--seeds A-B]   (builds the game first when needed)
set -euo pipefail
cd "$(dirname "$0")/.."
[ -x build/release/emberfall ] || make build
exec /usr/bin/python3 tools/help_shots.py --exe build/release/emberfall "$@"
