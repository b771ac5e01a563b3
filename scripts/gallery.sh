#!/usr/bin/env bash
# Renders every screen to PNG in a real X window under Xvfb: docs/gallery/*.png.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_packages "${KALVORIN_PACKAGES_RUN[@]}" xvfb xauth
configure_and_build
out="${1:-$KALVORIN_ROOT/docs/gallery}"
say "Rendering the screens into $out"
LANG=de_DE.UTF-8 LC_ALL= xvfb-run -a -s "-screen 0 1280x800x24" \
    env QT_QPA_PLATFORM=xcb "$KALVORIN_BUILD/tools/kalvorin_gallery" "$out"
