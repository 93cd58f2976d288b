# shellcheck shell=bash
# Whether client/dist is the build of the client's inputs as they are now (sourced by scripts/run):
#
#     client_stamp ROOT DEPLOY
#
# prints one line: a hash of the client's build inputs with the deployment values DEPLOY (its
# sources but their tests, index.html, public/, the configuration files at the client's top,
# package.json and the lock file, DEPLOY and the version file), then a hash of client/dist's
# files as they are. A build keeps the line it saw after building; the client needs building
# again only when today's line differs: an input changed, or client/dist was rebuilt by
# another build (other deployment values, the tests') or is gone.

# Hashes of the files NUL-separated on stdin, in a stable order, as one hash.
hash_files() {
  sort -z | xargs -0r sha256sum | sha256sum | cut -c1-64
}

client_stamp() {
  local root=$1 deploy=$2 inputs dist=none
  inputs="$(
    {
      (cd "$root/client" && find src index.html public package.json package-lock.json tsconfig.json ./*.ts -type f \
        ! -name '*.test.ts' ! -name '*.test.tsx' -print0)
      printf '%s\0' "$deploy" "$root/deploy/version.txt"
    } | (cd "$root/client" && hash_files)
  )"
  inputs="$(printf '%s %s\n' "$inputs" "$deploy" | sha256sum | cut -c1-64)"
  if [ -f "$root/client/dist/index.html" ]; then
    dist="$(cd "$root/client/dist" && find . -type f -print0 | hash_files)"
  fi
  echo "$inputs $dist"
}
