#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks of the installed tree, one per CTest test:
#   stage BUILD_DIR STAGE      cmake --install into STAGE (DESTDIR, prefix /usr), anew
#   files STAGE EXPECTED       STAGE holds exactly the files listed in EXPECTED
#   desktop STAGE ID           desktop-file-validate passes on the desktop entry
#   appstream STAGE ID         appstreamcli validate --no-net passes on the metadata
#   mime STAGE ID              the lesson type is valid shared-mime-info, *.ondrova is
#                              of it, and the desktop entry opens it
#   window BINARY DESKTOP      the program's window (in Xvfb) carries the icon compiled
#                              into it and the window class the desktop entry names
#   licence SOURCE STAGE ID    LICENSE is the GPL-3 text Debian ships; the installed
#                              copyright file is machine-readable (copyright-format 1.0)
#                              and says GPL-3+ for all and the metadata's own licence for
#                              the AppStream file, which says the same
#   addresses STAGE            no installed file names a web or e-mail address beyond
#                              the few listed below, which we can vouch for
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
    grep -qx 'Exec=ondrova %f' "$file"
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
  mime)
    stage=$2 id=$3
    xml=$stage/usr/share/mime/packages/$id.xml
    xmllint --noout "$xml"
    # The database the desktop builds from it, built apart: the glob gives the type.
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    mkdir -p "$work/mime/packages"
    cp "$xml" "$work/mime/packages/"
    update-mime-database "$work/mime"
    grep -qx '50:application/x-ondrova-lesson:\*\.ondrova' "$work/mime/globs2"
    grep -qx 'MimeType=application/x-ondrova-lesson;' "$stage/usr/share/applications/$id.desktop"
    [ -f "$stage/usr/share/ondrova/examples.ondrova" ]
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
  licence)
    src=$2 stage=$3 id=$4
    fail() { echo "$*" >&2; exit 1; }
    cmp "$src/LICENSE" /usr/share/common-licenses/GPL-3 ||
      fail "LICENSE is not the text of /usr/share/common-licenses/GPL-3"

    copyright=$stage/usr/share/doc/ondrova/copyright
    head -n 1 "$copyright" |
      grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
      fail "$copyright: the first line is not the Format of copyright-format 1.0"
    # One line per Files paragraph, "PATTERNS<TAB>LICENSE", after checking the paragraphs:
    # every line a field or a continuation, the header first, each Files paragraph with
    # Copyright and License, and a licence named without its text given by a stand-alone
    # License paragraph.
    table=$(awk '
      function bad(why) { printf "copyright, paragraph %d: %s\n", NR, why > "/dev/stderr"; status = 1 }
      BEGIN { RS = ""; FS = "\n" }
      {
        delete field; delete text; last = ""
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^[ \t]/) {
            if (last == "") bad("a continuation line without a field: " $i)
            else text[last] = 1
          } else if (match($i, /^[A-Za-z][A-Za-z0-9-]*:/)) {
            name = substr($i, 1, RLENGTH - 1)
            value = substr($i, RLENGTH + 1)
            gsub(/^[ \t]+|[ \t]+$/, "", value)
            if (name in field) bad("field " name " twice")
            field[name] = value; last = name
          } else bad("neither a field nor a continuation: " $i)
        }
        if (NR == 1) {
          if (!("Format" in field)) bad("the header has no Format")
        } else if ("Files" in field) {
          if (!("Copyright" in field) || field["Copyright"] == "") bad("Files without Copyright")
          if (!("License" in field) || field["License"] == "") bad("Files without License")
          if (!("License" in text)) used[field["License"]] = 1
          print field["Files"] "\t" field["License"]
        } else if ("License" in field) {
          if (!("License" in text)) bad("License " field["License"] " without its text")
          given[field["License"]] = 1
        } else bad("neither a Files nor a License paragraph")
      }
      END {
        for (l in used) if (!(l in given)) bad("License " l " is used but its text is not given")
        exit status
      }' "$copyright") || fail "$copyright is not machine-readable"

    all=$(awk -F '\t' '$1 == "*" { print $2 }' <<<"$table")
    [ "$all" = GPL-3+ ] || fail "$copyright: Files: * is under \"$all\", not GPL-3+"
    grep -qF '/usr/share/common-licenses/GPL-3"' "$copyright" ||
      fail "$copyright does not refer to /usr/share/common-licenses/GPL-3"
    # Every pattern names something in the source tree, so a renamed file is noticed.
    while IFS=$'\t' read -r patterns _; do
      read -r -a patterns <<<"$patterns"
      for p in "${patterns[@]}"; do
        [ "$p" = '*' ] || compgen -G "$src/$p" >/dev/null ||
          fail "$copyright: Files: $p matches nothing in the source tree"
      done
    done <<<"$table"

    metainfo=$stage/usr/share/metainfo/$id.metainfo.xml
    project=$(sed -n 's:.*<project_license>\(.*\)</project_license>.*:\1:p' "$metainfo")
    metadata=$(sed -n 's:.*<metadata_license>\(.*\)</metadata_license>.*:\1:p' "$metainfo")
    [ "$project" = GPL-3.0-or-later ] ||
      fail "$metainfo: project_license is \"$project\", not GPL-3.0-or-later"
    case "$metadata" in
      FSFAP | CC0-1.0) ;;
      *) fail "$metainfo: metadata_license is \"$metadata\", not FSFAP or CC0-1.0" ;;
    esac
    listed=$(awk -F '\t' -v f="packaging/$id.metainfo.xml" '$1 == f { print $2 }' <<<"$table")
    [ "$listed" = "$metadata" ] ||
      fail "$copyright gives packaging/$id.metainfo.xml as \"$listed\", the file itself says $metadata"
    echo "LICENSE is GPL-3; copyright: $(cut -f 2 <<<"$table" | sort -u | paste -sd ' ')" \
         "(machine-readable); AppStream: project $project, metadata $metadata"
    ;;
  addresses)
    stage=$2
    # The only addresses the installed files may name: the copyright file's format and
    # the licence notice's pointer to the licences, both required texts; the SVG and
    # shared-mime-info namespaces, names and not links; and mail under .invalid, which
    # reaches no one.
    allowed='^(https://www\.debian\.org/doc/packaging-manuals/copyright-format/1\.0/|https://www\.gnu\.org/licenses/|http://www\.w3\.org/2000/svg|http://www\.freedesktop\.org/standards/shared-mime-info|[^@]+@[A-Za-z0-9.-]+\.invalid)$'
    found=
    while IFS= read -r -d '' f; do
      case "$f" in
        *.gz) reader=(zcat) ;;
        *) reader=(cat) ;;
      esac
      hits=$("${reader[@]}" "$f" | strings -a -n 4 |
             grep -oE '[A-Za-z][A-Za-z0-9+.-]*://[^[:space:]"<>()]*|[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,}' |
             grep -vE "$allowed" || true)
      if [ -n "$hits" ]; then
        found=yes
        echo "${f#"$stage"/} names: $(sort -u <<<"$hits" | paste -sd ' ')" >&2
      fi
    done < <(find "$stage" -type f -print0)
    [ -z "$found" ] || { echo "addresses we cannot vouch for (see the list in $0)" >&2; exit 1; }
    echo "no installed file names an address beyond the allowed ones"
    ;;
  *)
    echo "check_install.sh: unknown mode $mode" >&2
    exit 2
    ;;
esac
