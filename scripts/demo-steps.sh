# Sourced by run-demo and prepare-demo: a line saying what a step does, and
# the step run with its output in the log ($log), whose end is shown when it
# fails.
say() { echo "run-demo: $*"; }
logged() {
  if ! "$@" >>"$log" 2>&1; then
    say "failed: $*; the end of $log:" >&2
    tail -n 40 "$log" >&2
    exit 1
  fi
}
