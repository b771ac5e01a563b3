# Shared by the build scripts: package installation, the CMake configure step and the
# Debian package's tools. Sourced, not run.

KALVORIN_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
KALVORIN_BUILD="${KALVORIN_BUILD:-$KALVORIN_ROOT/build}"

# What building and running the program needs: the configure stops without any of the
# libraries. (Qt's Gui package looks for libxkbcommon-dev and says so four times when it is
# missing.)
KALVORIN_PACKAGES_RUN=(cmake ninja-build g++ qt6-base-dev qt6-base-private-dev libjpeg-dev libxcb1-dev qt6-wayland
    libxkbcommon-dev fonts-liberation2 fonts-comic-neue)
# What the tests need on top.
KALVORIN_PACKAGES_TEST=(libgtest-dev desktop-file-utils appstream dpkg-dev file man-db strace valgrind
    xvfb xauth xdotool x11-utils wmctrl openbox icewm mutter dbus-daemon sway wtype weston hunspell hunspell-de-de)
# What building the Debian package needs besides its Build-Depends (debian/control).
KALVORIN_PACKAGES_DEB=(dpkg-dev debhelper lintian git)

# How long the commands wait for another package manager (a desktop's software updates or
# unattended-upgrades, which hold the package system for minutes after boot, or another
# apt-get) before they give up; in seconds.
KALVORIN_APT_LOCK_TIMEOUT="${KALVORIN_APT_LOCK_TIMEOUT:-1800}"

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
    apt_get update -q || fail "apt-get update failed"
    apt_get install -y -q --no-install-recommends "${missing[@]}" || fail "apt-get install failed"
}

# The process that holds one of the package system's locks (dpkg's, or apt's on its lists or
# its downloads), as "NAME, process PID", or nothing. The locks are fcntl locks, which
# /proc/locks lists by device and inode; the paths are the ones apt is set up with.
package_lock_holder() {
    local status lists archives file dev inode ids=()
    eval "$(apt-config shell status Dir::State::status/f lists Dir::State::lists/d archives Dir::Cache::archives/d)"
    for file in "$(dirname "$status")/lock-frontend" "$(dirname "$status")/lock" "${lists}lock" "${archives}lock"; do
        [ -e "$file" ] || continue
        read -r dev inode < <(stat -c '%d %i' "$file")
        ids+=("$(printf '%02x:%02x:%d' $(((dev >> 8) & 0xfff)) $(((dev & 0xff) | ((dev >> 12) & 0xfff00))) "$inode")")
    done
    [ ${#ids[@]} -gt 0 ] || return 0
    local pid
    pid="$(awk -v ids=" ${ids[*]} " '$2 == "POSIX" && index(ids, " " $6 " ") { print $5; exit }' /proc/locks)"
    [ -z "$pid" ] || echo "$(cat "/proc/$pid/comm" 2>/dev/null || echo gone), process $pid"
}

# Waits while another package manager holds the package system, saying so once; fails with
# a clear line after KALVORIN_APT_LOCK_TIMEOUT seconds.
wait_for_package_system() {
    local holder deadline=$((SECONDS + KALVORIN_APT_LOCK_TIMEOUT)) said=""
    while holder="$(package_lock_holder)" && [ -n "$holder" ]; do
        if [ -z "$said" ]; then
            say "Another package manager ($holder) is using the package system: waiting until it has finished, $((KALVORIN_APT_LOCK_TIMEOUT / 60)) minutes at most"
            said=1
        fi
        [ "$SECONDS" -lt "$deadline" ] || fail "another package manager ($holder) has held the package system for $((KALVORIN_APT_LOCK_TIMEOUT / 60)) minutes. Let it finish (or end it), then run this command again."
        sleep 1
    done
    [ -z "$said" ] || say "The package system is free again"
}

# apt-get with the arguments, once no other package manager holds the package system. One
# that takes it in the moment between is waited for too: apt-get install waits for dpkg's lock
# itself, and a run that failed while another holds a lock runs again once it is free (three
# runs at most).
apt_get() {
    local status run
    for run in 1 2 3; do
        wait_for_package_system
        status=0
        apt-get -o DPkg::Lock::Timeout="$KALVORIN_APT_LOCK_TIMEOUT" "$@" || status=$?
        [ "$status" -ne 0 ] && [ -n "$(package_lock_holder)" ] || break
    done
    return "$status"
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
    # Qt's resource compiler asks for a UTF-8 locale and says so in four lines where none is
    # named (LANG unset: a fresh machine, a container): it gets the one every system has.
    local ctype=()
    [ -n "${LC_ALL:-}${LC_CTYPE:-}${LANG:-}" ] || ctype=(LC_CTYPE=C.UTF-8)
    env "${ctype[@]}" cmake --build "$KALVORIN_BUILD" --parallel "$(nproc)" ${1:+--target "$@"} || fail "build failed"
}

# Configures and builds everything into $KALVORIN_BUILD; the arguments go to the configure step.
configure_and_build() {
    configure "$@"
    build
}
