#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks of the Debian package and its Maintainer field, one per CTest test:
#   maintainer SCRIPT      the Maintainer that SCRIPT (packaging/PackageMaintainer.cmake)
#                          makes of DEBFULLNAME and DEBEMAIL, case by case, without cpack
#   deb BUILD_DIR WORK     cpack builds the package into WORK as scripts/package does;
#                          without DEBFULLNAME and DEBEMAIL its Maintainer is the neutral
#                          default, it names no homepage, and lintian finds neither an
#                          error nor a warning; with them, the Maintainer is theirs
set -euo pipefail

# The Maintainer SCRIPT makes in an environment of only the given variables.
maintainer_of() {
  local script=$1 probe
  shift
  probe=$(mktemp --suffix=.cmake)
  printf 'include("%s")\nmessage(STATUS "${CPACK_DEBIAN_PACKAGE_MAINTAINER}")\n' \
    "$script" >"$probe"
  env -u DEBFULLNAME -u DEBEMAIL "$@" cmake -P "$probe" 2>&1 | sed 's/^-- //'
  local rc=${PIPESTATUS[0]}
  rm -f "$probe"
  return "$rc"
}

default_of() {
  sed -n 's/^set(ONDROVA_DEFAULT_MAINTAINER "\(.*\)")$/\1/p' "$1"
}

mode=$1
case "$mode" in
  maintainer)
    script=$2
    default=$(default_of "$script")
    # The default names nobody's address: its domain lies under .invalid.
    [[ $default =~ ^[^\<\>]+\ \<[^@\<\>]+@[^@\<\>]+\.invalid\>$ ]] ||
      { echo "default Maintainer \"$default\" is not a name and an address under .invalid" >&2; exit 1; }
    failed=0
    expect() {
      local want=$1 got
      shift
      if got=$(maintainer_of "$script" "$@") && [ "$got" = "$want" ]; then
        echo "ok: ${*:-(neither set)} -> $got"
      else
        echo "FAILED: ${*:-(neither set)} -> \"$got\", expected \"$want\"" >&2
        failed=1
      fi
    }
    refused() {
      local got
      if got=$(maintainer_of "$script" "$@"); then
        echo "FAILED: $* -> \"$got\", expected a refusal" >&2
        failed=1
      else
        echo "ok: $* refused: $(grep -m 1 -E 'DEB(FULLNAME|EMAIL)' <<<"$got" | sed 's/^ *//')"
      fi
    }
    expect "$default"
    expect "Anna Berg <anna@example.org>" DEBFULLNAME="Anna Berg" DEBEMAIL=anna@example.org
    expect "Anna Berg <anna@example.org>" DEBFULLNAME=" Anna Berg " DEBEMAIL=" anna@example.org "
    # DEBEMAIL may carry the name; DEBFULLNAME, when set, names instead.
    expect "Åsa Öberg <asa@example.org>" DEBEMAIL="Åsa Öberg <asa@example.org>"
    expect "Anna Berg <asa@example.org>" DEBFULLNAME="Anna Berg" DEBEMAIL="Åsa Öberg <asa@example.org>"
    # Set but empty counts as not set, as in the shell's ${VAR:-...}.
    expect "$default" DEBFULLNAME= DEBEMAIL=
    refused DEBFULLNAME="Anna Berg"
    refused DEBEMAIL=anna@example.org
    refused DEBEMAIL="<anna@example.org>"
    refused DEBFULLNAME="Anna Berg" DEBEMAIL="anna at example.org"
    exit "$failed"
    ;;
  deb)
    build=$2 work=$3
    rm -rf "$work"
    mkdir -p "$work"
    deb_in() { ls "$1"/ondrova_*_amd64.deb; }

    env -u DEBFULLNAME -u DEBEMAIL cpack --config "$build/CPackConfig.cmake" -B "$work/default" >"$work/cpack.log" 2>&1 ||
      { cat "$work/cpack.log" >&2; exit 1; }
    deb=$(deb_in "$work/default")
    default=$(default_of "$(dirname "$0")/../../packaging/PackageMaintainer.cmake")
    got=$(dpkg-deb --field "$deb" Maintainer)
    [ "$got" = "$default" ] || { echo "Maintainer \"$got\", expected the default \"$default\"" >&2; exit 1; }
    echo "Maintainer without DEBFULLNAME and DEBEMAIL: $got"
    # No address we cannot vouch for, so no homepage and no repository.
    extra=$(dpkg-deb --field "$deb" Homepage Vcs-Browser Vcs-Git Bugs)
    [ -z "$extra" ] || { echo "the package names addresses: $extra" >&2; exit 1; }

    # Errors and warnings fail; what remains (info, pedantic) is printed for the record.
    rc=0
    lintian --fail-on error,warning --display-level '>=pedantic' --display-experimental "$deb" \
      >"$work/lintian.log" 2>&1 || rc=$?
    grep -v '^running with root privileges' "$work/lintian.log" || true
    [ "$rc" -eq 0 ] || { echo "lintian: errors or warnings in $deb" >&2; exit 1; }
    echo "lintian: no errors, no warnings"

    # The variables count when cpack runs, not when CMake configured the build.
    env DEBFULLNAME="Anna Berg" DEBEMAIL=anna@example.org \
      cpack --config "$build/CPackConfig.cmake" -B "$work/named" >"$work/cpack.log" 2>&1 ||
      { cat "$work/cpack.log" >&2; exit 1; }
    got=$(dpkg-deb --field "$(deb_in "$work/named")" Maintainer)
    [ "$got" = "Anna Berg <anna@example.org>" ] ||
      { echo "Maintainer \"$got\" with DEBFULLNAME=\"Anna Berg\" DEBEMAIL=anna@example.org" >&2; exit 1; }
    echo "Maintainer with DEBFULLNAME and DEBEMAIL: $got"
    rm -rf "$work"
    ;;
  *)
    echo "check_package.sh: unknown mode $mode" >&2
    exit 2
    ;;
esac
