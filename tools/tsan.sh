#!/usr/bin/env bash
# ThreadSanitizer run: builds the code that runs on more than one thread (the services and their SDK
# stand-ins, the main-thread queue, platform/net, the background puzzle build) and the game with -DLG_TSAN=ON, runs their tests
# and headless games; any report fails it. Usage: tools/tsan.sh [build folder] (default build-tsan);
# LG_JOBS sets the parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build-tsan}
jobs=${LG_JOBS:-$(nproc)}
tests=(system_tests net_tests ads_tests consent_tests remote_config_tests rating_tests
  messages_tests analytics_tests usage_tests logfile_tests generation_tests)
# Each report stops the program at once with a failing status, so a race cannot pass unseen.
export TSAN_OPTIONS="halt_on_error=1 exitcode=66 second_deadlock_stack=1 suppressions=$PWD/tools/tsan.supp ${TSAN_OPTIONS:-}"
cmake -S . -B "$out" -G Ninja -DLG_TSAN=ON -DLG_BENCH=OFF -DLG_WERROR=ON >/dev/null
cmake --build "$out" -j "$jobs" --target lettergrove "${tests[@]}"
labels=$(IFS='|'; echo "^(${tests[*]})\$")
ctest --test-dir "$out" -L "$labels" --output-on-failure -j "$jobs" --timeout 600
# Ordinary headless games: test ads that load, that fail, and none at all.
for ads in "--ads-test-fill ok" "--ads-test-fill fail" "--no-ads"; do
  data=$(mktemp -d "${TMPDIR:-/tmp}/lg-tsan-XXXXXX")
  # shellcheck disable=SC2086 # $ads is two words on purpose
  if ! "$out/bin/lettergrove" --headless --autoplay --frames 3000 --data-dir "$data" $ads \
    2>"$data/log.txt"; then
    echo "tsan: the headless game with $ads failed:" >&2
    grep -A30 "ThreadSanitizer" "$data/log.txt" >&2 || tail -20 "$data/log.txt" >&2
    exit 1
  fi
  rm -rf "$data"
  echo "tsan: headless game with $ads: no reports"
done
