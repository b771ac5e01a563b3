# Shared by the build scripts: package installation and the CMake configure step.
# Sourced, not run.

KALVORIN_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
KALVORIN_BUILD="${KALVORIN_BUILD:-$KALVORIN_ROOT/build}"

# What building and running the program needs.
KALVORIN_PACKAGES_RUN=(cmake ninja-build g++ qt6-base-dev libjpeg-dev libxcb1-dev fonts-liberation2 fonts-comic-neue)
# What the tests need on top.
KALVORIN_PACKAGES_TEST=(libgtest-dev desktop-file-utils appstream dpkg-dev file strace qt6-base-private-dev valgrind
    xvfb xauth xdotool)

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
    say "Installing Debian packages: ${missing[*]}"
    [ "$(id -u)" -eq 0 ] || fail "installing packages needs root (run as root, or install: ${missing[*]})"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q || fail "apt-get update failed"
    apt-get install -y -q --no-install-recommends "${missing[@]}" || fail "apt-get install failed"
}

# Configures and builds into $KALVORIN_BUILD; extra arguments go to the configure step.
configure_and_build() {
    say "Configuring in $KALVORIN_BUILD"
    cmake -S "$KALVORIN_ROOT" -B "$KALVORIN_BUILD" -G Ninja "$@" || fail "CMake configure failed"
    say "Building"
    cmake --build "$KALVORIN_BUILD" --parallel "$(nproc)" || fail "build failed"
}
