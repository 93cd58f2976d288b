#!/usr/bin/env bash
# Runs a command in a loopback network and a /tmp of its own, so that the program's fixed
# loopback port, its single-instance socket in /tmp and the X displays never meet those of other
# runs on this machine. Needs root (as the bootstrap does); without it the command runs as is.
# Inside, QUORVEL_ISOLATED is 1, for tests that mount things of their own.
set -euo pipefail
if [ "$(id -u)" -eq 0 ] && unshare --net --mount --propagation private true 2>/dev/null; then
  exec unshare --net --mount --propagation private \
    bash -c 'ip link set lo up && mount -t tmpfs -o mode=1777 tmpfs /tmp && export QUORVEL_ISOLATED=1 && exec "$@"' isolated "$@"
fi
exec "$@"
