#!/usr/bin/env bash
# Fails when an include line of the layered folders reaches up the layer order or past a boundary.
#
#   tools/check_layers.sh [SOURCE_ROOT]
#
# Layers, bottom up (a file may include its own layer and the ones below):
#   platform: the folder's own headers, base/ and diagnostics/  <  engine/, system/, net/, sdk/
#             <  sdl/ and headless/ (the backends), runner/ (the factory and run loop over them)
#   puzzle (the standard library and puzzle/ only)  <  persistence  <  app  <  services  <  game
#   <  apps;  tests/, bench/ and fuzz/ may include anything and nothing may include them.
# Backend headers are for apps/, tests/, bench/, fuzz/ and the backends; SDL headers (<SDL...>) only
# for the backends. Any other folder of platform/ stands with engine/ (as in the include views of
# cmake/LGHelpers.cmake).
set -euo pipefail

root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

layered='platform puzzle persistence app services game apps'
# Tracked files plus new ones not ignored, so a check before committing sees them too.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  all=$(git ls-files --cached --others --exclude-standard)
else
  all=$(find . -type f -not -path './.git/*' -not -path './build*' | sed 's|^\./||')
fi
sources=$(grep -E '^(platform|puzzle|persistence|app|services|game|apps)/.*\.(h|hh|hpp|c|cc|cpp|inl|ipp)$' <<<"$all" || true)
if [[ -z $sources ]]; then
  echo "check_layers: no sources under $layered in $root" >&2
  exit 2
fi

# The include lines, as "file:line:text"; the file list goes first so includes resolve against it.
{
  sed 's/^/F /' <<<"$all"
  # shellcheck disable=SC2086
  xargs -d '\n' grep -HnE '^[[:space:]]*#[[:space:]]*include' <<<"$sources" | sed 's/^/I /' || true
} | awk '
function layer(path,    parts, n) {
  n = split(path, parts, "/")
  if (parts[1] == "platform") {
    if (n == 2) return "platform"
    if (parts[2] == "base" || parts[2] == "diagnostics") return "platform"
    if (parts[2] == "sdl" || parts[2] == "headless" || parts[2] == "runner") return "platform-backend"
    return "platform-engine"
  }
  if (parts[1] == "tests" || parts[1] == "bench" || parts[1] == "fuzz") return "tests"
  if (parts[1] in rank) return parts[1]
  return ""
}
# Folds "a/./b" and "a/x/../b".
function normalize(path,    parts, n, i, out, k, result) {
  n = split(path, parts, "/")
  k = 0
  for (i = 1; i <= n; ++i) {
    if (parts[i] == "" || parts[i] == ".") continue
    if (parts[i] == ".." && k > 0) { --k; continue }
    out[++k] = parts[i]
  }
  result = ""
  for (i = 1; i <= k; ++i) result = result (i > 1 ? "/" : "") out[i]
  return result
}
function report(msg) { print where ": " msg; ++failures }
BEGIN {
  rank["platform"] = 0; rank["platform-engine"] = 1; rank["platform-backend"] = 2
  rank["puzzle"] = 10; rank["persistence"] = 20; rank["app"] = 30; rank["services"] = 40
  rank["game"] = 50; rank["apps"] = 60; rank["tests"] = 70
  top["platform"]; top["puzzle"]; top["persistence"]; top["app"]; top["services"]; top["game"]
  top["apps"]; top["tests"]; top["bench"]; top["fuzz"]
}
$1 == "F" { known[substr($0, 3)] = 1; next }
{
  line = substr($0, 3)
  split(line, head, ":")
  file = head[1]
  where = head[1] ":" head[2]
  text = substr(line, length(head[1]) + length(head[2]) + 3)
  from = layer(file)

  if (match(text, /<[^>]+>/)) {
    target = substr(text, RSTART + 1, RLENGTH - 2)
    split(target, tparts, "/")
    if (!(tparts[1] in top)) {
      if (target ~ /^SDL/ && file !~ /^platform\/(sdl|headless)\//)
        report(from " includes the SDL header <" target ">: only platform/sdl and platform/headless may")
      else if (from == "puzzle" && target !~ /^[a-z_0-9]+$/)
        report("puzzle includes <" target ">, which is not a standard library header")
      next
    }
    resolved = target
  } else if (match(text, /"[^"]+"/)) {
    target = substr(text, RSTART + 1, RLENGTH - 2)
    dir = file; sub(/\/[^\/]*$/, "", dir)
    local = normalize(dir "/" target)
    if (local in known) resolved = local
    else if (normalize(target) in known) resolved = normalize(target)
    else { report(from " includes \"" target "\", which is no file of the project"); next }
  } else {
    next
  }

  to = layer(resolved)
  if (to == "") { report(from " includes " resolved ", which is outside every layer"); next }
  if (from == "puzzle" && to != "puzzle")
    report("puzzle includes " resolved " (" to "): puzzle/ includes only the standard library and itself")
  else if (to == "platform-backend" && from != "platform-backend" && from != "apps" && from != "tests")
    report(from " includes the backend header " resolved ": only apps/, tests/, bench/, fuzz/ and the backends may")
  else if (rank[to] > rank[from])
    report(from " includes " resolved " (" to "), a higher layer")
}
END {
  if (failures) {
    print failures " include line(s) break the layer order" > "/dev/stderr"
    exit 1
  }
}'
