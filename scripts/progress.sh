# shellcheck shell=bash
# Long phases of a script shown as build tools show them (sourced by scripts/run):
#
#     run_phase NAME LOG STEPS command...
#
# runs the command with its output appended to LOG and says how it goes, each line prefixed
# "$progress_prefix" ("run: " unless set): on a terminal one line that is redrawn every second
# with the step count and the time taken ("run: program [123/412] 41s"); otherwise a plain line
# at each further tenth of the steps and at least every 30 seconds. STEPS is a function that
# prints "n/m" from LOG, or nothing while it cannot tell (steps_none, steps_npm, steps_ninja).
# At the end: "NAME done in 1m05s", or on failure the log's last 40 lines and where the whole
# log is; the command's status is returned. The running command's process group is in
# $phase_pid, for a cleanup trap to end it with stop_phase, which also ends the phase's line
# ("NAME stopped after 12s").
#
#     run_open_phase NAME command...
#
# runs a command that may talk to the user (a password prompt) in the open, its lines prefixed,
# between "NAME ..." and the same closing line.

progress_prefix="${progress_prefix:-run: }"
phase_pid=
# The phase under way: its name, when it started, and whether its line is redrawn in place.
phase_name=
phase_start=
phase_tty=0

# 7s, 1m05s.
phase_clock() {
  local seconds=$1
  if ((seconds < 60)); then
    printf '%ds' "$seconds"
  else
    printf '%dm%02ds' $((seconds / 60)) $((seconds % 60))
  fi
}

steps_none() { :; }

# How many packages npm ci installs on this machine from a lock file: those it names with their
# integrity (each a tarball from the registry), less the optional ones for another system,
# processor or C library. Nothing when node cannot tell.
#     lock_packages LOCK_FILE
lock_packages() {
  # shellcheck disable=SC2016 # JavaScript, not shell
  node -e '
    const lock = JSON.parse(require("node:fs").readFileSync(process.argv[1], "utf8"));
    const libc = process.report.getReport().header.glibcVersionRuntime ? "glibc" : "musl";
    // A list of the values it fits ("linux") or of those it does not ("!win32").
    const fits = (list, value) =>
      !list || (list.every((v) => v.startsWith("!")) ? !list.includes(`!${value}`) : list.includes(value));
    const here = Object.values(lock.packages ?? {}).filter(
      (p) => p.integrity && fits(p.os, process.platform) && fits(p.cpu, process.arch) && fits(p.libc, libc),
    );
    console.log(here.length);
  ' "$1" 2>/dev/null || true
}

# npm ci with npm_config_loglevel=http logs one fetch a package tarball (after one of its metadata:
# the lock file names no registry, so npm asks the one it is set to where each tarball lies);
# $npm_packages (lock_packages) says how many there are.
npm_packages=
steps_npm() {
  local fetched
  ((${npm_packages:-0} > 0)) || return 0
  fetched="$(grep -c '^npm http fetch GET [0-9]* .*\.tgz ' "$1" || true)"
  if ((fetched > 0)); then printf '%d/%d' "$((fetched > npm_packages ? npm_packages : fetched))" "$npm_packages"; fi
}

# Ninja's own [n/m] before each step.
steps_ninja() {
  grep -o '^\[[0-9]*/[0-9]*\]' "$1" | tail -n 1 | tr -d '[]' || true
}

run_phase() {
  local name=$1 log=$2 steps=$3
  shift 3
  local start=$SECONDS tty=0 step='' said_at=$SECONDS said_tenth=0 tenth status
  [ -t 1 ] && tty=1
  ((tty)) || echo "${progress_prefix}$name ..."
  phase_name=$name phase_start=$start phase_tty=$tty
  setsid "$@" >>"$log" 2>&1 </dev/null &
  phase_pid=$!
  while kill -0 "$phase_pid" 2>/dev/null; do
    sleep 1
    step="$("$steps" "$log")"
    if ((tty)); then
      printf '\r\033[K%s%s%s %s' "$progress_prefix" "$name" "${step:+ [$step]}" \
        "$(phase_clock $((SECONDS - start)))"
    else
      tenth=0
      if [ -n "$step" ] && ((${step#*/} > 0)); then tenth=$((${step%/*} * 10 / ${step#*/})); fi
      if ((tenth > said_tenth || SECONDS - said_at >= 30)); then
        echo "${progress_prefix}$name${step:+ [$step]} $(phase_clock $((SECONDS - start)))"
        said_tenth=$tenth
        said_at=$SECONDS
      fi
    fi
  done
  if wait "$phase_pid"; then status=0; else status=$?; fi
  phase_pid=
  phase_name=
  ((tty)) && printf '\r\033[K'
  if ((status == 0)); then
    echo "${progress_prefix}$name done in $(phase_clock $((SECONDS - start)))"
  else
    tail -n 40 "$log" | sed "s/^/${progress_prefix}  /" >&2
    echo "${progress_prefix}$name failed after $(phase_clock $((SECONDS - start))); its whole output is in $log" >&2
  fi
  return "$status"
}

run_open_phase() {
  local name=$1 status
  shift
  echo "${progress_prefix}$name ..."
  phase_name=$name phase_start=$SECONDS phase_tty=0
  [ -t 1 ] && phase_tty=1
  if "$@" 2>&1 | sed -u "s/^/${progress_prefix}  /"; then status=0; else status=$?; fi
  phase_name=
  if ((status == 0)); then
    echo "${progress_prefix}$name done in $(phase_clock $((SECONDS - phase_start)))"
  else
    echo "${progress_prefix}$name failed after $(phase_clock $((SECONDS - phase_start)))" >&2
  fi
  return "$status"
}

# Ends the running phase's command and everything it started, and the phase's line.
stop_phase() {
  if [ -n "$phase_pid" ]; then kill -- "-$phase_pid" 2>/dev/null || true; fi
  phase_pid=
  if [ -n "$phase_name" ]; then
    ((phase_tty)) && printf '\r\033[K'
    echo "${progress_prefix}$phase_name stopped after $(phase_clock $((SECONDS - phase_start)))"
    phase_name=
  fi
}
