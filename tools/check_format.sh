#!/usr/bin/env bash
# Lists the tracked C++ sources that clang-format 14 would change under .clang-format.
#
#   tools/check_format.sh          fails (status 1) when a file differs
#   tools/check_format.sh --warn   only reports how many differ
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

# One clang-format per file, each printing only its file's name, so parallel output stays whole.
differing=$(printf '%s\0' "${files[@]}" |
  xargs -0 -n 1 -P "$jobs" sh -c '"$0" --dry-run -Werror --ferror-limit=1 "$1" >/dev/null 2>&1 || echo "$1"' "$fmt" |
  sort)

if [[ -z $differing ]]; then
  echo "check_format: ${#files[@]} files match .clang-format"
  exit 0
fi
count=$(wc -l <<<"$differing")
if [[ $mode == warn ]]; then
  echo "check_format: $count of ${#files[@]} files differ from .clang-format (tools/check_format.sh lists them)"
  exit 0
fi
echo "$differing"
echo "check_format: $count of ${#files[@]} files differ from .clang-format (tools/check_format.sh --fix rewrites them)"
exit 1
