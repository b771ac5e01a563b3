#!/usr/bin/env bash
# A configure without a package the build needs stops and names the package, instead of building
# another program (one without the X11 layer) or no tests; the X11 layer is left out only when
# that is asked for. Each case configures the source tree anew in a folder of its own, with some
# headers hidden: CMake then looks for headers only in a copy of /usr/include made of links, which
# leaves the hidden ones out.
# Usage: configure_test.sh SOURCE_DIR GENERATOR WORK_DIR
set -uo pipefail
source_dir="$1"
generator="$2"
work="$3"
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT

# A root whose usr/include holds everything the system's does but the headers named
# (paths below /usr/include).
root_without() {
    local root="$work/root-$1"
    shift
    mkdir -p "$root/usr/include"
    local entry
    for entry in /usr/include/*; do ln -s "$entry" "$root/usr/include/"; done
    local hidden dir
    for hidden in "$@"; do
        dir="$(dirname "$hidden")"
        # The hidden header's folder becomes a real folder of links, less that header.
        if [ -L "$root/usr/include/$dir" ]; then
            rm "$root/usr/include/$dir"
            mkdir "$root/usr/include/$dir"
            for entry in "/usr/include/$dir"/*; do ln -s "$entry" "$root/usr/include/$dir/"; done
        fi
        rm -f "$root/usr/include/$hidden"
    done
    echo "$root"
}

passed=0
failed=0
# case NAME stops|configures TEXT CMAKE_ARGUMENTS...: configures with the arguments and checks
# whether the configure stopped, and that it said TEXT (as an error where it stopped).
case_() {
    local name="$1" outcome="$2" text="$3"
    shift 3
    local build="$work/build-$((passed + failed))" status=0
    cmake -S "$source_dir" -B "$build" -G "$generator" -DKALVORIN_SCREENS=ON "$@" >"$work/out" 2>&1 || status=$?
    # What CMake said: for a configure that stops, its error messages only (not its warnings);
    # joined into one line, as CMake wraps them.
    local output
    if [ "$outcome" = stops ]; then
        output="$(awk '/^CMake Error/ { on = 1 } /^CMake Warning|^-- / { on = 0 } on' "$work/out" | tr -s ' \n' ' ')"
    else
        output="$(tr -s ' \n' ' ' <"$work/out")"
    fi
    if [ "$outcome" = stops ] && [ "$status" -eq 0 ]; then
        echo "FAIL: $name: the configure went through"
    elif [ "$outcome" = configures ] && [ "$status" -ne 0 ]; then
        echo "FAIL: $name: the configure stopped"
    elif [[ "$output" != *"$text"* ]]; then
        echo "FAIL: $name: the configure did not say \"$text\""
    else
        echo "ok   $name"
        passed=$((passed + 1))
        rm -rf "$build"
        return
    fi
    failed=$((failed + 1))
    sed 's/^/    /' "$work/out" | tail -n 25
    rm -rf "$build"
}
# CMake arguments that hide the headers named from the configure.
no_xcb=(-DCMAKE_FIND_ROOT_PATH="$(root_without xcb xcb/xcb.h)" -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=ONLY)
no_jpeg=(-DCMAKE_FIND_ROOT_PATH="$(root_without jpeg jpeglib.h)" -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=ONLY)

case_ "without libxcb1-dev" stops \
    "The X11 layer needs files that are not installed: xcb/xcb.h. Install them (Debian: apt-get install libxcb1-dev)" \
    -DBUILD_TESTING=OFF "${no_xcb[@]}"
case_ "without libxcb1-dev, the X11 layer switched off" configures \
    "The X11 layer is switched off (KALVORIN_X11=OFF)" \
    -DBUILD_TESTING=OFF -DKALVORIN_X11=OFF "${no_xcb[@]}"
case_ "without libjpeg-dev" stops \
    "libjpeg was not found; the program decodes its pictures with it. Install it (Debian: apt-get install libjpeg-dev)" \
    -DBUILD_TESTING=OFF "${no_jpeg[@]}"
case_ "tests without libgtest-dev" stops \
    "GoogleTest was not found, and the tests need it. Install it (Debian: apt-get install libgtest-dev)" \
    -DBUILD_TESTING=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
