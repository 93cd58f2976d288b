# shellcheck shell=bash
# Each phase of a long script timed, and the times printed as a table when the script ends, also
# when it fails (sourced by scripts/test):
#
#     phase "client: unit tests"
#
# prints "== client: unit tests", ends the phase before it, and starts this one. At the script's
# exit the table lists every phase with its wall time, the one that was running at a failure
# marked so, and the total.

# shellcheck source=scripts/progress.sh
source "$(dirname "${BASH_SOURCE[0]}")/progress.sh"

phase_names=()
phase_seconds=()
phase_started=
phase_script_started=$SECONDS

phase_end() {
  if [ -n "$phase_started" ]; then
    phase_seconds+=($((SECONDS - phase_started)))
    phase_started=
  fi
}

phase() {
  phase_end
  echo "== $1"
  phase_names+=("$1")
  phase_started=$SECONDS
}

phase_table() {
  local status=$? i width=5 last
  last=$((${#phase_names[@]} - 1))
  [ -z "$phase_started" ] || { phase_end; ((status == 0)) || phase_names[last]+=" (failed)"; }
  for i in "${!phase_names[@]}"; do ((${#phase_names[i]} > width)) && width=${#phase_names[i]}; done
  echo
  printf '%-*s  %8s\n' "$width" "phase" "time"
  for i in "${!phase_names[@]}"; do
    printf '%-*s  %8s\n' "$width" "${phase_names[i]}" "$(phase_clock "${phase_seconds[i]}")"
  done
  printf '%-*s  %8s\n' "$width" "total" "$(phase_clock $((SECONDS - phase_script_started)))"
  return "$status"
}
trap phase_table EXIT
