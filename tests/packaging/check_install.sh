#!/usr/bin/env bash
# Checks of the installed tree, one per CTest test:
#   stage BUILD_DIR STAGE      cmake --install into STAGE (DESTDIR, prefix /usr), anew
#   files STAGE EXPECTED       STAGE holds exactly the files listed in EXPECTED
#   desktop STAGE ID           desktop-file-validate passes on the desktop entry
#   appstream STAGE ID         appstreamcli validate --no-net passes on the metadata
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
  *)
    echo "check_install.sh: unknown mode $mode" >&2
    exit 2
    ;;
esac
