#!/usr/bin/env bash
# make perf: the game's title in a window against glxgears (the floor of any GL program
# here), each on a fresh virtual display, as in the issue's table: start-up to the first
# non-blank frame, CPU seconds per second of the process tree, resident memory. Then the
# drawn-frame benchmark with Mesa's default raster threads and with one.
# Env: RUNS (3) rounds of both programs, BUILD (build/release), MEASURE (the measuring
# script, tools/measure_window.sh), SETTLE / SAMPLE (passed on: seconds before and of the
# CPU sample).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build/release}
RUNS=${RUNS:-3}
MEASURE=${MEASURE:-tools/measure_window.sh}
for tool in "$MEASURE" "$BUILD/emberfall" "$BUILD/emberfall_bench"; do
  [ -x "$tool" ] || { echo "perf: missing $tool (make build first)" >&2; exit 2; }
done
command -v glxgears >/dev/null || { echo "perf: glxgears is missing (mesa-utils)" >&2; exit 2; }

out=$(mktemp -d -t emberfall_perf.XXXXXX)
trap 'rm -rf "$out"' EXIT
echo "load before: $(uptime | sed 's/.*load average: //')"
for run in $(seq "$RUNS"); do
  # Alternating, so both programs see the same machine.
  "$MEASURE" glxgears -- glxgears 2>/dev/null >>"$out/glxgears" || true
  data=$(mktemp -d -t emberfall_perf_data.XXXXXX)
  "$MEASURE" emberfall -- "$BUILD/emberfall" --data-dir "$data" 2>/dev/null >>"$out/emberfall" || true
  rm -rf "$data"
done
echo "load after:  $(uptime | sed 's/.*load average: //')"

python3 - "$out/glxgears" "$out/emberfall" <<'PY'
import sys
def rows(path):
    out = []
    for line in open(path):
        f = line.split()
        if len(f) == 5 and f[1] != 'NA': out.append([float(v) for v in f[1:]])
    return out
g, e = rows(sys.argv[1]), rows(sys.argv[2])
if not g or not e: sys.exit('perf: a program could not be measured (see the measuring script)')
def rng(vals, fmt):
    lo, hi = min(vals), max(vals)
    return (fmt % lo) if fmt % lo == fmt % hi else (fmt % lo) + ' to ' + (fmt % hi)
print()
print('| %d runs | Emberfall title | glxgears | Emberfall minus glxgears (same run) | goal |' % min(len(g), len(e)))
print('|---|---|---|---|---|')
pairs = list(zip(g, e))
print('| start-up to first frame | %s s | %s s | %s s | at most 0.15 s |' % (
    rng([r[0] for r in e], '%.2f'), rng([r[0] for r in g], '%.2f'), rng([b[0] - a[0] for a, b in pairs], '%+.2f')))
print('| CPU per second | %s s/s | %s s/s | | at most 1.0 s/s |' % (
    rng([r[1] for r in e], '%.2f'), rng([r[1] for r in g], '%.2f')))
print('| resident memory | %s MB | %s MB | %s MB | at most 25 MB |' % (
    rng([r[2] for r in e], '%.0f'), rng([r[2] for r in g], '%.0f'), rng([b[2] - a[2] for a, b in pairs], '%+.0f')))
PY

echo
for threads in "" 1; do
  label=${threads:+LP_NUM_THREADS=$threads}
  line=$(env ${threads:+LP_NUM_THREADS=$threads} "$BUILD/emberfall_bench" \
           --benchmark_filter='^BM_RenderFrame' --benchmark_repetitions=3 \
           --benchmark_report_aggregates_only=true 2>/dev/null | grep -E '_median|_mean' | head -1 || true)
  [ -n "$label" ] || label="Mesa default threads"
  echo "BM_RenderFrame, $label: ${line:-not run}"
done
