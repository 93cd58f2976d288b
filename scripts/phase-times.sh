# shellcheck shell=bash
# Each phase of a long script timed, and the times printed as a table when the script ends, also
# when it fails (sourced by scripts/test):
#
#     phase "client: unit tests"
#
# prints "== client: unit tests", ends the phase before it, and starts this one. A script's exit
# trap calls phase_table with the exit status: the table lists every phase with its wall time, the
# one that was running at a failure marked so, then the work that ran beside them (added with
# phase_beside NAME SECONDS), and the total.

# shellcheck source=scripts/progress.sh
source "$(dirname "${BASH_SOURCE[0]}")/progress.sh"

phase_names=()
phase_seconds=()
beside_names=()
beside_seconds=()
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

phase_beside() {
  beside_names+=("beside: $1")
  beside_seconds+=("$2")
}

phase_table() {
  local status=${1:-0} i width=5 last names seconds
  last=$((${#phase_names[@]} - 1))
  [ -z "$phase_started" ] || { phase_end; ((status == 0)) || phase_names[last]+=" (failed)"; }
  names=("${phase_names[@]}" "${beside_names[@]}")
  seconds=("${phase_seconds[@]}" "${beside_seconds[@]}")
  for i in "${!names[@]}"; do ((${#names[i]} > width)) && width=${#names[i]}; done
  echo
  printf '%-*s  %8s\n' "$width" "phase" "time"
  for i in "${!names[@]}"; do
    printf '%-*s  %8s\n' "$width" "${names[i]}" "$(phase_clock "${seconds[i]}")"
  done
  printf '%-*s  %8s\n' "$width" "total" "$(phase_clock $((SECONDS - phase_script_started)))"
  return "$status"
}
