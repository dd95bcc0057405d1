# shellcheck shell=bash
# Runs every fuzz target of a build for FUZZ_SECONDS from a copy of its
# committed seeds. Any finding (crash, sanitizer report, leak, hang, broken
# property) fails the stage and is kept in <build>/findings/<target>/.
run_fuzzers() {  # run_fuzzers <build folder>
  local seconds=${FUZZ_SECONDS:-60} f name work runs speed count=0 failed=()
  for f in "$1"/bin/fuzz_*; do
    [ -x "$f" ] || continue
    count=$((count + 1))
    name=$(basename "$f")
    work=$(mktemp -d /tmp/torvane-fuzz.XXXXXX)
    mkdir "$work/corpus" "$work/findings"
    cp -r "fuzz/corpus/${name#fuzz_}/." "$work/corpus/" 2>/dev/null || true
    echo "-- $name for ${seconds}s"
    if "$f" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
        -artifact_prefix="$work/findings/" "$work/corpus" >"$work/log" 2>&1; then
      runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log")
      speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/log")
      echo "$name: ${runs:-?} executions (${speed:-?}/s), nothing found"
    else
      tail -n 60 "$work/log"
      rm -rf "$1/findings/$name"
      mkdir -p "$1/findings/$name"
      cp -r "$work/log" "$work/findings/." "$1/findings/$name/"
      echo "$name: FINDING, kept in $1/findings/$name/"
      failed+=("$name")
    fi
    rm -rf "$work"
  done
  if [ "$count" -eq 0 ]; then
    echo "no fuzz targets in $1" >&2
    return 1
  fi
  if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz findings in: ${failed[*]}" >&2
    return 1
  fi
}

