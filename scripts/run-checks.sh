# shellcheck shell=bash
# What scripts/run checks before it builds anything (sourced by it): an earlier run of its own
# still going, and a port it needs taken by another program.

# The port of an origin in the deployment file (the loopback values name theirs):
#     deploy_port FILE KEY
deploy_port() {
  local port
  port="$(grep -o "\"$2\": *\"[^\"]*\"" "$1" | sed -n 's/.*:\([0-9][0-9]*\)\/*"$/\1/p' | head -n 1)"
  if [ -z "$port" ]; then
    echo "run: $1 names no port in its $2" >&2
    exit 1
  fi
  echo "$port"
}

# A command line as /proc gives it, cut to 200 characters, with its control characters (a terminal's
# escape codes among them) made visible as ^X.
command_line() {
  tr '\0' ' ' <"/proc/$1/cmdline" 2>/dev/null | cut -c1-200 | sed 's/ $//' | cat -v
}

# What listens on a port: its program, process and command line as ss and /proc tell them (the
# process shows only when it is the user's own, or to root); nothing when the port is free.
port_holder() {
  local line name pid
  line="$(ss -Hltnp "( sport = :$1 )" 2>/dev/null | head -n 1)"
  [ -n "$line" ] || return 0
  if [[ "$line" =~ users:\(\(\"([^\"]+)\",pid=([0-9]+) ]]; then
    name=${BASH_REMATCH[1]} pid=${BASH_REMATCH[2]}
    printf '%s (process %s: %s)\n' "$(printf '%s' "$name" | cat -v)" "$pid" "$(command_line "$pid")"
  else
    echo "a process of another user (run as root to see which)"
  fi
}

# Names what holds the stand-in's port, and stops.
port_taken() {
  local holder
  holder="$(port_holder "$1")"
  [ -n "$holder" ] || holder="(ss shows no listener; the address may be reserved)"
  echo "run: the stand-in service cannot listen on 127.0.0.1:$1: the port is taken by" >&2
  echo "run:   $holder" >&2
  echo "run: stop that program and run again." >&2
  exit 1
}

# A run notes itself in its build folder's instance file: "pid=" its own process and "started="
# that process's start time, and once the program starts "display=" its display, "program=" the
# program's process and "program_started=" its start time. A process is known by both: a process
# number alone may since have been given to another process (an editor open on this script, say).
instance_value() {
  sed -n "s/^$2=//p" "$1" 2>/dev/null | head -n 1
}

# The start time of a process of this user (in clock ticks since boot, the 22nd field of
# /proc/PID/stat); nothing when no such process runs or it is another user's.
process_start() {
  local stat
  [ -n "$1" ] && [ -O "/proc/$1" ] || return 0
  stat="$(cat "/proc/$1/stat" 2>/dev/null)" || return 0
  # The fields after the command's name, which is in parentheses and may hold spaces.
  read -r -a stat <<<"${stat##*) }"
  echo "${stat[19]}"
}

# True when a process noted in the instance file still runs: the same process number with the same
# start time, of this user.
#     noted_process_runs INSTANCE_FILE PROCESS_KEY START_KEY
noted_process_runs() {
  local pid started
  pid="$(instance_value "$1" "$2")"
  started="$(instance_value "$1" "$3")"
  [ -n "$pid" ] && [ -n "$started" ] && [ "$(process_start "$pid")" = "$started" ]
}

# Notes this run in the instance file: its process and that process's start time.
note_this_run() {
  printf 'pid=%s\nstarted=%s\n' "$$" "$(process_start "$$")" >"$1"
}

# Notes the program's process and its display beside this run.
#     note_program INSTANCE_FILE PID
note_program() {
  printf 'display=%s\nprogram=%s\nprogram_started=%s\n' "$DISPLAY" "$2" "$(process_start "$2")" >>"$1"
}

# True when the run that wrote the instance file is still going.
earlier_run_going() {
  [ "$(instance_value "$1" pid)" != "$$" ] && noted_process_runs "$1" pid started
}

# Says that the earlier run goes on and brings its window back the way a second launch of the
# program does (the running one shows its window and the launch ends); nothing is built.
#     bring_back_earlier_run INSTANCE_FILE PROGRAM LOG FRESH
# (FRESH 1 when this run was asked to start the stand-in over: the running one is left as it is.)
bring_back_earlier_run() {
  local pid display
  pid="$(instance_value "$1" pid)"
  display="$(instance_value "$1" display)"
  if ! noted_process_runs "$1" program program_started; then
    echo "run: an earlier run of this script (process $pid) is still building or starting;" \
      "its window opens when it is ready"
  elif DISPLAY="$display" timeout 60 "$2" >"$3" 2>&1; then
    echo "run: Quorvel already runs from an earlier run of this script (process $pid);" \
      "its window is shown again (Ctrl+C in that run's terminal ends it)"
  else
    echo "run: Quorvel already runs from an earlier run of this script (process $pid), but its" \
      "window could not be shown again; the launch's output is in $3" >&2
    return 1
  fi
  if (($4)); then echo "run: --fresh was not applied: the running stand-in keeps its state"; fi
}
