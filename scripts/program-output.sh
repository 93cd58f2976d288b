# shellcheck shell=bash
# The program's standard error as scripts/run shows it (sourced by it):
#
#     program_output LOG
#
# reads the program's lines and appends every one to LOG. The terminal gets the program's own
# lines; the web engine's and the desktop libraries' own ones ("Domain-WARNING **: …" as GLib
# writes them, the accessibility registry's "SpiRegistry daemon is running …") stay in the log.
# Two lines are told in plain words instead: the engine's note that it drew without a GPU, once
# (under Xvfb that is the intended way of drawing), and the shell's note that its window was
# hidden, as how to bring the window back.

# The shell's line, read from where the shell defines it.
window_hidden_line="$(tr '\n' ' ' <"$(dirname "${BASH_SOURCE[0]}")/../desktop/src/shell/close_to_tray.hpp" |
  sed -n 's/.*kWindowHiddenLine = *"\([^"]*\)".*/\1/p')"
# GLib's lines name their process and, for a library, its log domain: "(quorvel:PID):
# Gtk-WARNING **: …". The program's own (g_warning in desktop/src) have no domain:
# "** (quorvel:PID): WARNING **: …"; the engine's processes have names of their own.
readonly glib_line='^(\*\* )?\(([^:)]*):[0-9]+\): (([A-Za-z0-9_.-]+)-)?(WARNING|CRITICAL|Message|INFO|DEBUG) \*\*'

# True for a line of a library or of the engine's processes, not of the program itself.
not_the_programs_own() {
  [[ "$1" == "SpiRegistry daemon is running"* ]] ||
    { [[ "$1" =~ $glib_line ]] && [[ -n "${BASH_REMATCH[4]}" || "${BASH_REMATCH[2]}" != quorvel ]]; }
}

# True when a tray host (a StatusNotifierWatcher) is on the session bus.
tray_host_present() {
  [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] &&
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.kde.StatusNotifierWatcher 2>/dev/null |
    grep -q 'boolean true'
}

program_output() {
  local log=$1 line said_gpu=0 blank=0
  while IFS= read -r line; do
    printf '%s\n' "$line" >>"$log"
    if [[ "$line" == *"Disabled hardware acceleration because GTK failed to initialize GL"* ]]; then
      ((said_gpu)) || echo "run: the window draws without a GPU, as this machine has none it can open"
      said_gpu=1
      blank=0
      continue
    fi
    if [[ "$line" == "$window_hidden_line" ]]; then
      if tray_host_present; then
        echo "run: the window is closed to the tray and Quorvel still runs: bring it back with the" \
          "tray's \"Open Quorvel\" or by running bash scripts/run again; Ctrl+C here ends it"
      else
        echo "run: the window is hidden and Quorvel still runs: bring it back by running" \
          "bash scripts/run again; Ctrl+C here ends it"
      fi
      blank=0
      continue
    fi
    if not_the_programs_own "$line"; then
      blank=0
      continue
    fi
    ((blank)) && echo
    blank=0
    if [ -z "$line" ]; then blank=1; else printf '%s\n' "$line"; fi
  done
}
