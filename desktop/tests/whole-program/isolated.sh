#!/usr/bin/env bash
# Runs a command in a loopback network and a /tmp of its own, so that the program's fixed
# loopback port, its single-instance socket in /tmp and the X displays never meet those of other
# runs on this machine: such runs go side by side. Needs root (as the bootstrap does); without it
# the command runs as is, one at a time with every other run of this script on the machine.
# Inside, QUORVEL_ISOLATED is 1, for tests that mount things of their own.
#
# The checkout, the working folder and every path the command is given stay reachable when they
# lie under /tmp: their top folders are mounted again into the private /tmp.
set -euo pipefail
script="$(realpath -- "${BASH_SOURCE[0]}")"
root="$(realpath -- "$(dirname "$script")/../../..")"

if [ "${1-}" = "--inside" ]; then
  shift
  count="$1"
  shift
  keep=("${@:1:count}")
  shift "$count"
  workdir="$PWD"
  ip link set lo up
  # From inside the shared /tmp, its folders stay reachable by relative paths once the private
  # one covers it (mount must not turn them into absolute ones).
  cd /tmp
  mount -t tmpfs -o mode=1777 tmpfs /tmp
  for name in "${keep[@]}"; do
    if [ -d "./$name" ]; then
      mkdir "/tmp/$name"
    else
      touch "/tmp/$name"
    fi
    mount --no-canonicalize --bind "./$name" "/tmp/$name"
  done
  cd "$workdir"
  export QUORVEL_ISOLATED=1
  exec "$@"
fi

# The top folders of /tmp (their names, NUL-ended) that hold the checkout, the working folder or
# an existing path among the arguments (also in --name=path form).
kept_under_tmp() {
  local path
  for path in "$root" "$PWD" "$@"; do
    path="${path#--*=}"
    [[ "$path" == /* ]] || continue
    path="$(realpath -m -- "$path")"
    [[ "$path" == /tmp/?* && -e "$path" ]] || continue
    path="${path#/tmp/}"
    printf '%s\0' "${path%%/*}"
  done | sort -zu
}

if [ "$(id -u)" -eq 0 ] && unshare --net --mount --propagation private true 2>/dev/null; then
  mapfile -d '' keep < <(kept_under_tmp "$@")
  exec unshare --net --mount --propagation private bash "$script" --inside "${#keep[@]}" "${keep[@]}" "$@"
fi
exec flock /tmp/quorvel-not-isolated.lock "$@"
