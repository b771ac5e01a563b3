#!/usr/bin/env bash
# The checks of .ci/run on a fresh Debian 13 machine, with Debian 13's tools (clang-format 19,
# Qt 6.8, GCC 14, lintian 2.12x), as a new user meets it: a new Debian 13 root (mmdebstrap,
# minimal, with git), the committed tree cloned into it with that git, and there, as root with
# no locale named (LANG and LC_* unset), the source checks (.ci/source-checks.sh), the README's
# test command (scripts/build-and-test.sh), the engine alone (.ci/engine-alone.sh) and the
# Debian package (scripts/debian-package.sh); each installs what it needs from the Debian mirror
# that this machine's apt sources name. Left to the Debian 12 stage: valgrind's memcheck and the
# sanitizer build, which build the program once more or run its longest tests once more each,
# within CI's time, and look for faults of the program's own code, which the compiler and Qt of
# one release show as well as another's.
# The root lives in a private mount and process namespace and is removed on exit, passed or
# failed; nothing is kept.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/common.sh

[ "$(id -u)" -eq 0 ] || fail "the Debian 13 stage makes a root file system and must run as root"
install_packages mmdebstrap

# The Debian archive this machine installs from: the first source of binary packages that is
# not a security archive, in deb822 files or one-line lists.
debian_mirror() {
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -r "$f" ] || continue
        awk 'BEGIN { RS = ""; FS = "\n" }
            {
                uri = ""; binary = 0; skip = 0
                for (i = 1; i <= NF; i++) {
                    if ($i ~ /^URIs:/) { split($i, w, /[ \t]+/); uri = w[2] }
                    if ($i ~ /^Types:/ && (" " substr($i, 7) " ") ~ /[ \t]deb[ \t]/) binary = 1
                    if ($i ~ /^Suites:/ && $i ~ /security/) skip = 1
                    if ($i ~ /^Enabled:[ \t]*no/) skip = 1
                }
                if (uri != "" && binary && !skip) { print uri; exit }
            }' "$f"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -r "$f" ] || continue
        sed -E -n '/^deb[ \t]/{/security/d; s/^deb[ \t]+(\[[^]]*\][ \t]+)?([^ \t]+).*/\2/p}' "$f"
    done
}
mirror="$(debian_mirror | head -n 1)"
[ -n "$mirror" ] || fail "no Debian mirror found in this machine's apt sources"

root="$(mktemp -d /var/tmp/kalvorin-debian13.XXXXXX)"
cleanup() {
    # The mounts live in the namespace below and end with it; this is the last word should
    # one be left all the same.
    local m
    for m in $(awk -v r="$root" 'index($2, r) == 1 { print $2 }' /proc/self/mounts | sort -r); do
        umount -l "$m" || true
    done
    rm -rf --one-file-system "$root"
}
trap cleanup EXIT

started=$SECONDS
say "Debian 13 root from $mirror"
mmdebstrap --quiet --variant=minbase --include=git,ca-certificates --dpkgopt=force-unsafe-io \
    --aptopt='APT::Install-Recommends "false"' \
    trixie "$root" "deb $mirror trixie main" || fail "mmdebstrap could not make a Debian 13 root"
echo "Debian 13 root made in $((SECONDS - started)) s"
git bundle create --quiet "$root/root/kalvorin.bundle" HEAD
cp /etc/resolv.conf "$root/etc/resolv.conf"

# In its own mount and PID namespaces: the mounts and every process started there (X
# servers among them) end with it, also when the stage fails or is stopped. unshare waits
# out SIGTERM, so a stop is passed on to it as SIGKILL, which ends the namespace.
say "The checks in the Debian 13 root"
unshare --mount --pid --fork --kill-child --propagation private bash -euc '
    root=$1
    mount -t proc proc "$root/proc"
    mount -t sysfs -o ro sysfs "$root/sys"
    # mmdebstrap made the device nodes; a pseudo-terminal instance of its own besides.
    mount -t devpts -o newinstance,ptmxmode=0666,mode=620 devpts "$root/dev/pts"
    mount --bind "$root/dev/pts/ptmx" "$root/dev/ptmx"
    mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
    mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
    # No LANG and no LC_*: a fresh root names no locale, and the program must start silently.
    exec chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
        TERM=dumb CI="${CI:-}" bash -euc "
            git -c init.defaultBranch=main -c advice.detachedHead=false \\
                clone --quiet /root/kalvorin.bundle /root/kalvorin
            cd /root/kalvorin
            git log -1 --format=\"Testing %h %s\"
            bash .ci/source-checks.sh
            bash scripts/build-and-test.sh
            bash .ci/engine-alone.sh
            bash scripts/debian-package.sh
        "
' bash "$root" &
namespace=$!
trap 'kill -KILL "$namespace" 2>/dev/null; exit 1' INT TERM HUP
wait "$namespace" || fail "the checks failed on Debian 13"
echo "Debian 13 stage took $((SECONDS - started)) s"
