#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every tracked source file of SOURCE_DIR starts with the licence's SPDX line in its own
# comment syntax: "// SPDX-License-Identifier: GPL-3.0-or-later" in C++, "# ..." in
# Python, shell and CMake, after a shebang line (and a Python coding line) where there is
# one. Names each file without it; scripts/add-spdx adds them, by the same rule.
#   check_spdx.sh SOURCE_DIR
# Exits 77 (skipped) when SOURCE_DIR is not a git work tree: "tracked" means nothing there.
set -euo pipefail

src=$1
identifier='SPDX-License-Identifier: GPL-3.0-or-later'

# The test may run as another user than the one who owns the clone; it only reads.
git=(git -c safe.directory='*' -C "$src")
if ! "${git[@]}" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "check_spdx: SKIPPED: $src is not a git work tree, so there is no list of tracked files"
  exit 77
fi

missing=0 checked=0
while IFS= read -r -d '' entry; do
  meta=${entry%%$'\t'*}
  path=${entry#*$'\t'}
  mode=${meta%% *}
  file=$src/$path
  [ -f "$file" ] && [ ! -L "$file" ] || continue

  case "$path" in
    *.cpp | *.cc | *.cxx | *.h | *.hpp | *.inc) leader='//' ;;
    *.py | *.sh | *.cmake | CMakeLists.txt | */CMakeLists.txt) leader='#' ;;
    *)
      # Executable scripts only: a fuzz seed may start with "#!" too.
      if [ "$mode" = 100755 ] && [ "$(head -c 2 "$file")" = '#!' ]; then
        leader='#'
      else
        continue
      fi
      ;;
  esac

  mapfile -t head < <(head -n 3 "$file")
  at=0
  [[ ${head[0]:-} == '#!'* ]] && at=1
  if [[ $path == *.py || ($at -eq 1 && ${head[0]} == *python*) ]] &&
     [[ ${head[$at]:-} =~ ^[[:space:]]*#.*coding[:=][[:space:]]*[-_.a-zA-Z0-9]+ ]]; then
    at=$((at + 1))
  fi
  checked=$((checked + 1))
  want="$leader $identifier"
  if [ "${head[$at]:-}" != "$want" ]; then
    echo "$path: line $((at + 1)) is not \"$want\"" >&2
    missing=$((missing + 1))
  fi
done < <("${git[@]}" ls-files -s -z)

if [ "$checked" -eq 0 ]; then
  echo "check_spdx: no tracked source files found under $src" >&2
  exit 1
fi
if [ "$missing" -ne 0 ]; then
  echo "check_spdx: $missing of $checked source files lack the SPDX line; scripts/add-spdx adds it" >&2
  exit 1
fi
echo "check_spdx: all $checked tracked source files carry \"$identifier\""
