#!/bin/sh
# Installs the build into a temporary prefix and runs the installed game headless from
# another folder, with a clean environment: it must find its assets beside itself, and
# everything a desktop needs must be where a distribution puts it.
#   install_test.sh BUILD_DIR
set -eu
BUILD=$1
TMP=$(mktemp -d "${TMPDIR:-/tmp}/emberfall-install.XXXXXX")
trap 'rm -rf "$TMP"' EXIT
PREFIX=$TMP/prefix
fail() { echo "install_test: $*" >&2; exit 1; }

cmake --install "$BUILD" --prefix "$PREFIX" >"$TMP/install.log" || { cat "$TMP/install.log"; fail "install failed"; }

for f in bin/emberfall \
         share/emberfall/assets/Scenes/Main.json \
         share/applications/emberfall.desktop \
         share/metainfo/org.emberfall.emberfall.metainfo.xml \
         share/icons/hicolor/scalable/apps/emberfall.svg \
         share/man/man6/emberfall.6; do
  [ -e "$PREFIX/$f" ] || fail "missing $f"
done
for s in 16 22 24 32 48 64 128 256 512; do
  [ -e "$PREFIX/share/icons/hicolor/${s}x${s}/apps/emberfall.png" ] || fail "missing the ${s}px icon"
done

mkdir -p "$TMP/elsewhere" "$TMP/home"
cd "$TMP/elsewhere"
run() {
  env -u EMBERFALL_ASSETS -u EMBERFALL_DATA_DIR -u XDG_DATA_HOME HOME="$TMP/home" \
    SDL_AUDIODRIVER=dummy "$PREFIX/bin/emberfall" "$@"
}
run --version | grep -q '^emberfall ' || fail "--version"
run --headless --stage 1 --frames 120 >"$TMP/run.log" 2>&1 || { cat "$TMP/run.log"; fail "the installed game did not run"; }
grep -q "Resources: [0-9]* files under $PREFIX/share/emberfall/assets" "$TMP/run.log" ||
  { cat "$TMP/run.log"; fail "the installed game did not take the assets beside it"; }
[ -e "$TMP/home/.local/share/emberfall/emberfall.log" ] || fail "no log in the XDG data folder"
if grep -q "assets folder .* not found\|could not be loaded" "$TMP/run.log"; then
  cat "$TMP/run.log"; fail "resources missing from the install"
fi

# The environment and the option point elsewhere; the option wins.
cp -r "$PREFIX/share/emberfall/assets" "$TMP/other-assets"
EMBERFALL_ASSETS="$TMP/other-assets" HOME="$TMP/home" SDL_AUDIODRIVER=dummy \
  "$PREFIX/bin/emberfall" --headless --frames 5 >"$TMP/env.log" 2>&1 || fail "EMBERFALL_ASSETS run"
grep -q "files under $TMP/other-assets" "$TMP/env.log" || { cat "$TMP/env.log"; fail "EMBERFALL_ASSETS ignored"; }
EMBERFALL_ASSETS=/no/such/folder HOME="$TMP/home" SDL_AUDIODRIVER=dummy \
  "$PREFIX/bin/emberfall" --headless --frames 5 --assets "$TMP/other-assets" >"$TMP/opt.log" 2>&1 || fail "--assets run"
grep -q "files under $TMP/other-assets" "$TMP/opt.log" || { cat "$TMP/opt.log"; fail "--assets ignored"; }
echo "install_test: ok"
