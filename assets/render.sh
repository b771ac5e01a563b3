#!/usr/bin/env bash
# Renders the artwork sources under assets/ into the raster files the program ships:
#   pictures/NAME.svg -> pictures/NAME.jpg     (baseline JFIF, RGB, at the SVG's own width x height)
#                     -> pictures/NAME@2x.jpg  (the same at twice the width and height, for screens
#                                              with two device pixels to a pixel)
#   icon/kalvorin.svg -> icon/kalvorin-N.png (RGBA, N x N for every icon size)
# Needs Debian's librsvg2-bin (rsvg-convert), netpbm (pngtopnm) and libjpeg-turbo-progs (cjpeg, djpeg).
# The output depends only on the sources and these tools, so re-running it gives identical files.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# The icon sizes are set once, in the top-level CMakeLists.txt (KALVORIN_ICON_SIZES).
read -r -a icon_sizes < <(sed -n 's/^set(KALVORIN_ICON_SIZES \([0-9 ]*\))$/\1/p' "$here/../CMakeLists.txt")
if [[ ${#icon_sizes[@]} -eq 0 ]]; then
  echo "render.sh: no KALVORIN_ICON_SIZES in the top-level CMakeLists.txt" >&2
  exit 1
fi

for tool in rsvg-convert pngtopnm cjpeg djpeg; do
  command -v "$tool" >/dev/null 2>&1 || { echo "render.sh: $tool is missing" >&2; exit 1; }
done

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# Prints "W H" from the root element of an SVG; fails unless width/height are whole pixels and
# the viewBox is "0 0 W H", so one SVG unit is one pixel of the rendered picture.
svg_size() {
  local svg="$1" root w h vb
  root="$(tr '\n' ' ' <"$svg" | grep -o '<svg[^>]*>' | head -n 1)"
  w="$(sed -n 's/.* width="\([0-9]*\)".*/\1/p' <<<"$root")"
  h="$(sed -n 's/.* height="\([0-9]*\)".*/\1/p' <<<"$root")"
  vb="$(sed -n 's/.* viewBox="\([^"]*\)".*/\1/p' <<<"$root")"
  if [[ -z "$w" || -z "$h" || "$vb" != "0 0 $w $h" ]]; then
    echo "render.sh: $svg needs width, height and viewBox=\"0 0 W H\" on its root" >&2
    return 1
  fi
  echo "$w $h"
}

# Renders one SVG to a baseline JPEG of w x h pixels and checks that it decodes at that size.
render_jpeg() {
  local svg="$1" jpg="$2" w="$3" h="$4" got
  echo "picture ${jpg#"$here"/} ${w}x${h}"
  rsvg-convert -w "$w" -h "$h" --background-color=white -f png -o "$tmp/p.png" "$svg"
  pngtopnm "$tmp/p.png" >"$tmp/p.ppm"
  cjpeg -quality 90 -sample 1x1 -optimize -outfile "$jpg" "$tmp/p.ppm"
  djpeg -pnm -outfile "$tmp/d.ppm" "$jpg"
  got="$(head -n 2 "$tmp/d.ppm" | sed -n 2p)"
  if [[ "$got" != "$w $h" ]]; then
    echo "render.sh: $jpg decodes as '$got', expected '$w $h'" >&2
    exit 1
  fi
}

count=0
for svg in "$here"/pictures/*.svg; do
  read -r w h < <(svg_size "$svg")
  render_jpeg "$svg" "${svg%.svg}.jpg" "$w" "$h"
  render_jpeg "$svg" "${svg%.svg}@2x.jpg" $((2 * w)) $((2 * h))
  count=$((count + 1))
done

for n in "${icon_sizes[@]}"; do
  png="$here/icon/kalvorin-$n.png"
  echo "icon ${png#"$here"/} ${n}x${n}"
  rsvg-convert -w "$n" -h "$n" -f png -o "$png" "$here/icon/kalvorin.svg"
done

echo "rendered $count pictures at 1x and 2x and ${#icon_sizes[@]} icon sizes"
