#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fresh-machine proof: builds the Debian package, installs it with apt into a throwaway
# minimal Debian 12 root and runs the installed program there. Where no such root can be
# made (not root, no debootstrap, no route to the Debian mirror) it says why and skips.
#
# The bootstrapped base is kept as a tarball, and the packages apt downloads are kept
# too, under /var/cache/ondrova-install-proof, so that later runs on the same machine
# need neither debootstrap nor most of the downloads.
set -euo pipefail
cd "$(dirname "$0")/../.."

mirror=${ONDROVA_PROOF_MIRROR:-http://deb.debian.org/debian}
security=${ONDROVA_PROOF_SECURITY_MIRROR:-http://deb.debian.org/debian-security}
cache=/var/cache/ondrova-install-proof
base=$cache/bookworm-minbase.tar.gz

skip() {
  echo "install proof: SKIPPED: $*"
  exit 0
}
[ "$(id -u)" -eq 0 ] || skip "debootstrap and chroot need root, and this runs as $(id -un)"
command -v debootstrap >/dev/null || skip "debootstrap is not installed (scripts/setup installs it)"
command -v unshare >/dev/null || skip "unshare (util-linux) is not available"
if ! unshare --mount true 2>/dev/null; then
  skip "no new mount namespace can be made here (a container without CAP_SYS_ADMIN?)"
fi

start=$SECONDS
mkdir -p "$cache/archives/partial"
# One proof at a time on a machine: they share the base and the download cache.
exec 9>"$cache/lock"
flock 9

# apt in the root needs the mirror even when the base root is cached.
probe=$(mktemp)
if ! timeout 60 /usr/lib/apt/apt-helper download-file "$mirror/dists/bookworm/Release" \
    "$probe" >/dev/null 2>&1; then
  rm -f "$probe"
  skip "the Debian mirror $mirror cannot be reached"
fi
rm -f "$probe"

if [ ! -s "$base" ]; then
  echo "install proof: bootstrapping a minimal bookworm root (once per machine)"
  work=$(mktemp -d "$cache/bootstrap.XXXXXX")
  # In a mount namespace of its own: whatever debootstrap mounts goes away with it.
  unshare --mount --propagation private \
    debootstrap --variant=minbase bookworm "$work/root" "$mirror" > "$work/debootstrap.log" 2>&1 || {
      tail -n 30 "$work/debootstrap.log"
      echo "install proof: debootstrap failed" >&2
      exit 1
    }
  tar -C "$work/root" --numeric-owner -czf "$work/base.tar.gz" .
  mv "$work/base.tar.gz" "$base"
  rm -rf "$work"
  echo "install proof: base root cached as $base ($((SECONDS - start)) s)"
fi

scripts/package
deb=$(ls build/ondrova_*_amd64.deb)
version=$(dpkg-deb --field "$deb" Version)

root=$(mktemp -d /var/tmp/ondrova-proof.XXXXXX)
cleanup() {
  # Mounts live only in the namespace below; never delete through one that survived.
  if findmnt -rn -o TARGET | grep -qF "$root"; then
    echo "install proof: $root still has mounts; left in place" >&2
  else
    rm -rf "$root"
  fi
}
trap cleanup EXIT

tar -C "$root" --numeric-owner -xzf "$base"
cp "$deb" "$root/tmp/"
cat > "$root/etc/apt/sources.list" <<SOURCES
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb $security bookworm-security main
SOURCES
# dpkg need not sync a root that is thrown away; no services start inside it.
echo force-unsafe-io > "$root/etc/dpkg/dpkg.cfg.d/unsafe-io"
printf '#!/bin/sh\nexit 101\n' > "$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"

cat > "$root/tmp/proof.sh" <<PROOF
#!/bin/sh
set -eu
export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 PATH=/usr/sbin:/usr/bin:/sbin:/bin
apt-get update -q
apt-get install -y -q /tmp/$(basename "$deb")
apt-get autoclean -q
echo "installed files:"
dpkg -L ondrova
printf 'Depends: '; dpkg-query -W -f='\${Depends}\n' ondrova
printf 'Recommends: '; dpkg-query -W -f='\${Recommends}\n' ondrova
got=\$(ondrova --version)
echo "ondrova --version: \$got"
[ "\$got" = "ondrova $version" ] || { echo "expected: ondrova $version" >&2; exit 1; }
# Without a display, the offscreen window system: the window opens and waits for input
# until the timeout ends it (124), where a missing library or plugin would exit at once.
rc=0
QT_QPA_PLATFORM=offscreen timeout 5 ondrova >/tmp/gui.log 2>&1 || rc=\$?
if [ "\$rc" -ne 124 ]; then
  cat /tmp/gui.log >&2
  echo "ondrova under the offscreen platform ended with \$rc instead of waiting" >&2
  exit 1
fi
echo "ondrova started its window (offscreen) and waited"
PROOF
chmod 755 "$root/tmp/proof.sh"

echo "install proof: installing $deb into a fresh bookworm root"
unshare --mount --propagation private sh -c '
  mount -t proc proc "$1/proc" &&
  mount --bind "$2" "$1/var/cache/apt/archives" &&
  chroot "$1" /tmp/proof.sh' sh "$root" "$cache/archives"
echo "install proof: passed ($((SECONDS - start)) s)"
