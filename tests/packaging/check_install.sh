#!/usr/bin/env bash
# Checks of the installed tree, one per CTest test:
#   stage BUILD_DIR STAGE      cmake --install into STAGE (DESTDIR, prefix /usr), anew
#   files STAGE EXPECTED       STAGE holds exactly the files listed in EXPECTED
#   desktop STAGE ID           desktop-file-validate passes on the desktop entry
#   appstream STAGE ID         appstreamcli validate --no-net passes on the metadata
#   window BINARY DESKTOP      the program's window (in Xvfb) carries the icon compiled
#                              into it and the window class the desktop entry names
set -euo pipefail

mode=$1
case "$mode" in
  stage)
    build=$2 stage=$3
    rm -rf "$stage"
    DESTDIR="$stage" cmake --install "$build" --prefix /usr
    ;;
  files)
    stage=$2 expected=$3
    # Symbolic links and empty folders count too: anything the package would carry.
    actual=$(cd "$stage" && find . -mindepth 1 \( -type f -o -type l \) -printf '%P\n' | LC_ALL=C sort)
    empty=$(cd "$stage" && find . -mindepth 1 -type d -empty -printf '%P/\n' | LC_ALL=C sort)
    if ! diff -u <(LC_ALL=C sort "$expected") <(printf '%s\n' "$actual" $empty | sed '/^$/d'); then
      echo "installed files differ from $expected (- expected, + installed)" >&2
      exit 1
    fi
    # The program and nothing else is executable.
    while IFS= read -r f; do
      want=644; [ "$f" = usr/bin/ondrova ] && want=755
      have=$(stat -c %a "$stage/$f")
      if [ "$have" != "$want" ]; then
        echo "$f: mode $have, expected $want" >&2
        exit 1
      fi
    done < "$expected"
    ;;
  desktop)
    stage=$2 id=$3
    file=$stage/usr/share/applications/$id.desktop
    out=$(desktop-file-validate "$file" 2>&1) || { echo "$out" >&2; exit 1; }
    echo "$out"
    # The entry must start the installed program and name the installed icon.
    grep -qx 'Exec=ondrova' "$file"
    grep -qx "Icon=$id" "$file"
    [ -x "$stage/usr/bin/ondrova" ]
    [ -f "$stage/usr/share/icons/hicolor/scalable/apps/$id.svg" ]
    ;;
  appstream)
    stage=$2 id=$3
    file=$stage/usr/share/metainfo/$id.metainfo.xml
    appstreamcli validate --no-net "$file"
    # The component launches the desktop entry that is installed beside it.
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$file"
    [ -f "$stage/usr/share/applications/$id.desktop" ]
    ;;
  window)
    binary=$2 desktop=$3
    if [ -z "${ONDROVA_IN_XVFB:-}" ]; then
      ONDROVA_IN_XVFB=1 exec xvfb-run -a -s '-screen 0 1280x1024x24' "$0" "$@"
    fi
    "$binary" & pid=$!
    trap 'kill "$pid" 2>/dev/null || true' EXIT
    # The 48 px image of the compiled-in icon; the 256 px one does not reach this X
    # property here (seen with Qt 6.4 in Xvfb), though the icon holds both sizes. The
    # property may follow the mapping of the window by a moment, so both are awaited.
    window= icon=
    for _ in $(seq 1 120); do
      window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1) || true
      if [ -n "$window" ] && xprop -id "$window" _NET_WM_ICON | grep -q "Icon (48 x 48)"; then
        icon=yes
        break
      fi
      sleep 0.25
    done
    [ -n "$window" ] || { echo "no window of $binary appeared" >&2; exit 1; }
    [ -n "$icon" ] || { echo "the window carries no 48 px icon" >&2; exit 1; }
    # The desktop matches the running window to its menu entry by this class.
    class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
    xprop -id "$window" WM_CLASS | grep -qF "\"$class\"" || {
      xprop -id "$window" WM_CLASS >&2
      echo "window class is not $class, which the desktop entry names" >&2
      exit 1
    }
    echo "window icon 48 px, window class $class"
    ;;
  *)
    echo "check_install.sh: unknown mode $mode" >&2
    exit 2
    ;;
esac
