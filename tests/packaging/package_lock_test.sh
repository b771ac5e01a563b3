#!/usr/bin/env bash
# The scripts' package installation waits while another package manager holds the package
# system, says so, and then installs; after the time it is given it stops with one clear
# line. Runs against a private package system (apt set up through APT_CONFIG, dpkg on a root
# of its own, a local repository with one empty package), so that the machine's own lock is
# never taken. Installing with dpkg takes root: skipped otherwise.
# Usage: package_lock_test.sh SOURCE_DIR LOCK_HOLDER
set -euo pipefail
src="$1"
lock_holder="$2"
[ "$(id -u)" -eq 0 ] || { echo "skipped: installing a package takes root"; exit 77; }

work="$(mktemp -d)"
holder=""
command=""
cleanup() {
    [ -z "$holder" ] || kill "$holder" 2>/dev/null || true
    [ -z "$command" ] || kill "$command" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The private package system.
root="$work/root"
admin="$root/var/lib/dpkg"
mkdir -p "$admin"/{info,updates,triggers} "$work"/apt/{lists/partial,archives/partial,empty,log} \
    "$work/repo" "$work/probe/DEBIAN"
touch "$admin/status"
cat >"$work/probe/DEBIAN/control" <<END
Package: kalvorin-lock-probe
Version: 1.0
Architecture: all
Maintainer: Kalvorin <kontakt@kalvorin.example>
Description: empty package for the package lock test
END
dpkg-deb --root-owner-group -b "$work/probe" "$work/repo/kalvorin-lock-probe.deb" >/dev/null
(cd "$work/repo" && dpkg-scanpackages . /dev/null >Packages 2>/dev/null)
echo "deb [trusted=yes] file:$work/repo ./" >"$work/apt/sources.list"
cat >"$work/apt.conf" <<END
Dir::State "$work/apt";
Dir::State::lists "$work/apt/lists";
Dir::State::status "$admin/status";
Dir::Cache "$work/apt";
Dir::Cache::archives "$work/apt/archives";
Dir::Log "$work/apt/log";
Dir::Etc::SourceList "$work/apt/sources.list";
Dir::Etc::SourceParts "$work/apt/empty";
Dir::Etc::Parts "$work/apt/empty";
Dir::Etc::Preferences "$work/apt/empty/preferences";
Dir::Etc::PreferencesParts "$work/apt/empty";
APT::Sandbox::User "root";
DPkg::Options { "--root=$root"; "--log=$work/dpkg.log"; };
END
export APT_CONFIG="$work/apt.conf"

installed() { dpkg-query --admindir="$admin" -W -f='${Status}' kalvorin-lock-probe 2>/dev/null | grep -q 'install ok installed'; }
# The scripts' installation step, in the background; its output goes to $work/out.
install_probe() {
    : >"$work/out"
    env "$@" bash -c 'set -euo pipefail; source "$1/scripts/common.sh"; install_packages kalvorin-lock-probe' \
        bash "$src" >"$work/out" 2>&1 &
    command=$!
}
hold() {
    "$lock_holder" "$@" >"$work/held" &
    holder=$!
    until grep -qx locked "$work/held"; do
        kill -0 "$holder" 2>/dev/null || { echo "FAIL: the lock holder could not take $*"; exit 1; }
        sleep 0.1
    done
}
release() {
    kill "$holder"
    wait "$holder" 2>/dev/null || true
    holder=""
}
# Waits for the background command; its exit code.
finished() {
    local status=0
    wait "$command" || status=$?
    command=""
    return "$status"
}

passed=0
failed=0
fail_case() {
    echo "FAIL: $1"
    cat "$work/out"
    failed=$((failed + 1))
}

# Which locks another package manager holds: apt (its front lock, and its lists while it
# updates them), dpkg run alone, apt downloading.
cases=(
    "apt installing|$admin/lock-frontend $admin/lock"
    "apt updating its lists|$work/apt/lists/lock"
    "dpkg alone|$admin/lock"
    "apt downloading|$work/apt/archives/lock"
)
for case in "${cases[@]}"; do
    name="${case%%|*}"
    read -ra locks <<<"${case#*|}"
    dpkg --root="$root" --purge kalvorin-lock-probe >/dev/null 2>&1 || true
    hold "${locks[@]}"
    install_probe
    # Waiting, and saying so, while the lock is held; installing once it is free.
    until grep -q 'waiting until it has finished' "$work/out"; do
        kill -0 "$command" 2>/dev/null || break
        sleep 0.1
    done
    if ! grep -q "Another package manager (lock_holder, process $holder) is using the package system" "$work/out"; then
        fail_case "$name: did not say that it waits"
        release
        finished || true
        continue
    fi
    installed && { fail_case "$name: installed while the lock was held"; }
    release
    if finished && installed; then
        passed=$((passed + 1))
    else
        fail_case "$name: did not install once the lock was free"
    fi
done

# Held past the time given: one clear line, exit code 1, nothing installed.
dpkg --root="$root" --purge kalvorin-lock-probe >/dev/null 2>&1 || true
hold "$admin/lock-frontend"
install_probe KALVORIN_APT_LOCK_TIMEOUT=0
status=0
finished || status=$?
if [ "$status" = 1 ] && ! installed &&
    grep -qx "FEHLER / ERROR: another package manager (lock_holder, process $holder) has held the package system for 0 minutes. Let it finish (or end it), then run this command again." "$work/out"; then
    passed=$((passed + 1))
else
    fail_case "held too long: exit code $status"
fi
release

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
