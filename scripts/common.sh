# Shared by the build scripts: package installation, the CMake configure step and the
# Debian package's tools. Sourced, not run.

KALVORIN_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
KALVORIN_BUILD="${KALVORIN_BUILD:-$KALVORIN_ROOT/build}"

# What building and running the program needs.
# (Qt's Gui package looks for libxkbcommon-dev and says so four times when it is missing.)
KALVORIN_PACKAGES_RUN=(cmake ninja-build g++ qt6-base-dev libjpeg-dev libxcb1-dev libxcb-xinput-dev libxkbcommon-dev fonts-liberation2
    fonts-comic-neue)
# What the tests need on top.
KALVORIN_PACKAGES_TEST=(libgtest-dev desktop-file-utils appstream dpkg-dev file strace qt6-base-private-dev valgrind
    xvfb xauth xdotool x11-utils wmctrl openbox icewm mutter dbus-daemon hunspell hunspell-de-de)
# What building the Debian package needs besides its Build-Depends (debian/control).
KALVORIN_PACKAGES_DEB=(dpkg-dev debhelper lintian git)

say() { printf '\n==> %s\n' "$*"; }
fail() { printf '\nFEHLER / ERROR: %s\n' "$*" >&2; exit 1; }

# Installs the Debian packages that dpkg does not list as installed; touches no network
# when everything is there already.
install_packages() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    if [ ${#missing[@]} -eq 0 ]; then
        say "All required Debian packages are installed"
        return
    fi
    if [ "$(id -u)" -ne 0 ]; then
        fail "these Debian packages are missing: ${missing[*]}
Run this line once as root (in a root shell: su - or sudo -i), then this command again as yourself:
    apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
    fi
    say "Installing Debian packages: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q || fail "apt-get update failed"
    apt-get install -y -q --no-install-recommends "${missing[@]}" || fail "apt-get install failed"
}

# Root writes nothing into a folder that belongs to someone else (the user's clone, say): its
# owner could neither rebuild nor remove what root left there. Stops before the first file.
refuse_foreign_folder() {
    [ "$(id -u)" -eq 0 ] || return 0
    local dir="$1"
    [[ "$dir/" == "$KALVORIN_ROOT/"* ]] && dir="$KALVORIN_ROOT"
    while [ ! -e "$dir" ]; do dir="$(dirname "$dir")"; done
    [ "$(stat -c %u "$dir")" -eq 0 ] ||
        fail "$dir belongs to $(stat -c %U "$dir"), so root builds nothing in it: run this command again as $(stat -c %U "$dir")."
}

# Configures $KALVORIN_BUILD; the arguments go to the configure step.
configure() {
    refuse_foreign_folder "$KALVORIN_BUILD"
    if [ -e "$KALVORIN_BUILD" ] && [ ! -w "$KALVORIN_BUILD" ]; then
        fail "$KALVORIN_BUILD belongs to $(stat -c %U "$KALVORIN_BUILD") and you cannot write to it (was it built as root?).
Remove it as its owner, or build elsewhere: KALVORIN_BUILD=/path/to/build bash $0"
    fi
    say "Configuring in $KALVORIN_BUILD"
    cmake -S "$KALVORIN_ROOT" -B "$KALVORIN_BUILD" -G Ninja "$@" || fail "CMake configure failed"
}

# Builds the given targets of $KALVORIN_BUILD, or all of them.
build() {
    say "Building ${*:-everything}"
    cmake --build "$KALVORIN_BUILD" --parallel "$(nproc)" ${1:+--target "$@"} || fail "build failed"
}

# Configures and builds everything into $KALVORIN_BUILD; the arguments go to the configure step.
configure_and_build() {
    configure "$@"
    build
}
