#!/usr/bin/env bash
# Lists the tracked C++ sources that clang-format 14 would change under .clang-format.
#
#   tools/check_format.sh          fails (status 1) when a file differs
#   tools/check_format.sh --warn   only reports
#   tools/check_format.sh --fix    rewrites the differing files in place
set -euo pipefail
cd "$(dirname "$0")/.."

mode=check
case "${1:-}" in
  --warn) mode=warn ;;
  --fix) mode=fix ;;
  "") ;;
  *) echo "usage: $0 [--warn|--fix]" >&2; exit 2 ;;
esac

fmt=
for candidate in clang-format-14 clang-format; do
  if command -v "$candidate" >/dev/null && "$candidate" --version | grep -q 'version 14\.'; then
    fmt=$candidate
    break
  fi
done
if [[ -z $fmt ]]; then
  echo "check_format: clang-format 14 is not installed" >&2
  exit 2
fi

mapfile -d '' files < <(git ls-files -z -- '*.h' '*.cpp')
jobs=$(nproc)

if [[ $mode == fix ]]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 32 -P "$jobs" "$fmt" -i
  exit 0
fi

# One diagnostic per differing file is enough to name it.
differing=$(printf '%s\0' "${files[@]}" |
  xargs -0 -n 32 -P "$jobs" "$fmt" --dry-run -Werror --ferror-limit=1 2>&1 |
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u || true)

if [[ -z $differing ]]; then
  echo "check_format: ${#files[@]} files match .clang-format"
  exit 0
fi
count=$(wc -l <<<"$differing")
echo "$differing"
echo "check_format: $count of ${#files[@]} files differ from .clang-format (tools/check_format.sh --fix rewrites them)"
[[ $mode == warn ]] && exit 0
exit 1
