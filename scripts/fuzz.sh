#!/bin/sh
# Runs every libFuzzer target for SECONDS each (one after the other), over its seeds and
# a scratch corpus in the build tree; prints the executions of each and any crash found.
#   scripts/fuzz.sh BUILD_DIR SECONDS
set -eu
build=$1
seconds=${2:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$build/tests/fuzz/clang/tests/fuzz
out=$build/tests/fuzz
if [ ! -d "$bin" ]; then
  echo "fuzz: no libFuzzer build under $bin (is clang++ with libFuzzer installed?)" >&2
  exit 1
fi
status=0
export SDL_AUDIODRIVER=dummy LSAN_OPTIONS=suppressions=$root/tests/lsan.supp
for target in "$bin"/fuzz_*; do
  name=$(basename "$target" | sed 's/^fuzz_//')
  mkdir -p "$out/corpus_$name"
  log=$out/fuzz_$name.log
  if "$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix="$out/crash_${name}_" "$out/corpus_$name" "$root/tests/fuzz/corpus/$name" \
       >"$log" 2>&1; then
    result=clean
  else
    result="FOUND A FAULT (see $log)"
    status=1
  fi
  runs=$(sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\1 runs in \2 s/p' "$log" | tail -1)
  printf '%-22s %-28s %s\n' "$name" "${runs:-?}" "$result"
done
exit $status
