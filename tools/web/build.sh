#!/usr/bin/env bash
# Builds the web edition: the puzzle core and its C boundary (web/core/) as WebAssembly with
# Debian's clang, wasi-libc and libc++ for wasm32, then the page (web/src/), the lexicons and the
# theme data, into web/dist. Objects and the test modules go to build-web/.
#
#   tools/web/build.sh          build (an unchanged source is not compiled again when ccache is there)
#   tools/web/build.sh --help   this text
set -euo pipefail
cd "$(dirname "$0")/../.."

if [ "${1:-}" = "--help" ]; then
  sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'
  exit 0
elif [ $# -gt 0 ]; then
  echo "usage: tools/web/build.sh [--help]" >&2
  exit 2
fi

cxx=clang++-14
command -v "$cxx" >/dev/null || { echo "build.sh: $cxx is not installed (tools/deps.sh)" >&2; exit 2; }
launcher=()
command -v ccache >/dev/null && launcher=(ccache)

out=build-web
dist=web/dist
mkdir -p "$out/obj" "$dist/lex"

# One module without main: JavaScript calls the exported functions (reactor model). The core
# throws and catches as it does natively, with WebAssembly exceptions.
flags=(--target=wasm32-wasi --sysroot=/usr -std=c++20 -O2 -fwasm-exceptions -I. -Wall -Wextra -Wpedantic -Wshadow -Werror)
sources=(puzzle/*.cpp web/core/ExceptionRuntime.cpp web/core/WebCore.cpp)

compile() {
  local src=$1 obj
  obj="$out/obj/$(echo "$src" | tr '/' '_').o"
  "${launcher[@]}" "$cxx" "${flags[@]}" -c "$src" -o "$obj"
}
objects=()
pids=()
for src in "${sources[@]}" tests/web/ExceptionRuntimeCheck.cpp; do
  objects+=("$out/obj/$(echo "$src" | tr '/' '_').o")
  compile "$src" &
  pids+=($!)
  # At most four compilers at a time.
  if [ ${#pids[@]} -ge 4 ]; then
    wait "${pids[0]}"
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do wait "$pid"; done

link=("$cxx" --target=wasm32-wasi --sysroot=/usr -fwasm-exceptions -mexec-model=reactor
  -fuse-ld=lld -O2 -Wl,--strip-debug)
core_objects=("${objects[@]:0:${#sources[@]}}")
"${link[@]}" "${core_objects[@]}" -o "$dist/lettergrove.wasm"
"${link[@]}" "$out/obj/web_core_ExceptionRuntime.cpp.o" \
  "$out/obj/tests_web_ExceptionRuntimeCheck.cpp.o" -o "$out/exception-runtime-check.wasm"

# The page, the lexicons of the eight languages and their letter maps, the theme data.
cp web/src/*.html web/src/*.css web/src/*.js "$dist/"
languages=()
for lex in data/Lex/??; do
  lang=$(basename "$lex")
  languages+=("$lang")
  cp "$lex" "$dist/lex/$lang"
  if [ -f "$lex.letters" ]; then cp "$lex.letters" "$dist/lex/$lang.letters"; fi
done
cp data/ThemesData.json "$dist/ThemesData.json"
{
  printf '{"languages":['
  sep=
  for lang in "${languages[@]}"; do
    letters=false
    [ -f "data/Lex/$lang.letters" ] && letters=true
    printf '%s{"code":"%s","letters":%s}' "$sep" "$lang" "$letters"
    sep=,
  done
  printf ']}\n'
} >"$dist/lex/index.json"
echo "build.sh: $dist/lettergrove.wasm ($(stat -c %s "$dist/lettergrove.wasm") bytes)"
