#!/bin/sh
# Remakes every generated asset under assets/ and the contact sheet.
# Tool-only dependencies (never needed to build or run the game):
#   apt-get install -y --no-install-recommends python3-numpy python3-pil \
#     fluidsynth fluid-soundfont-gm vorbis-tools sox
set -e
cd "$(dirname "$0")"
PY=/usr/bin/python3
(cd art && $PY gen_blocks.py && $PY gen_fx_textures.py && $PY gen_signs.py && $PY gen_menu_art.py && $PY gen_templates.py)
(cd audio && $PY gen_sounds.py >/dev/null && $PY music.py)
(cd localize && $PY gen_localize.py)
(cd art && $PY contact_sheet.py)
du -sh ../assets
