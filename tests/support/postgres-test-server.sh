#!/usr/bin/env bash
# A private PostgreSQL server for one run of the test suite (a ctest fixture):
#
#   postgres-test-server.sh start INFO   initdb in a new temporary folder and start the
#                                        server on a Unix socket in that folder only (no
#                                        TCP); INFO gets the folder and the port
#   postgres-test-server.sh stop INFO    stop it and remove the folder
#
# Without PostgreSQL installed, start writes no INFO and the suites skip their PostgreSQL
# cases, saying why. initdb and postgres refuse to run as root: as root, the server runs
# as "nobody" in a folder that user owns.
set -euo pipefail
cmd=${1:?start or stop}
info=${2:?info file}

case "$cmd" in
start)
  rm -f "$info"
  bin=""
  for d in /usr/lib/postgresql/*/bin; do
    [ -x "$d/initdb" ] && [ -x "$d/pg_ctl" ] && bin="$d"
  done
  if [ -z "$bin" ]; then
    echo "postgres test server: PostgreSQL is not installed (no initdb under /usr/lib/postgresql);" \
         "its tests are skipped (scripts/bootstrap.sh installs it)"
    exit 0
  fi
  dir=$(mktemp -d "${TMPDIR:-/tmp}/zel-pgtest.XXXXXX")
  run=()
  if [ "$(id -u)" -eq 0 ]; then
    chown nobody:nogroup "$dir"
    run=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  fi
  chmod 700 "$dir"
  # The socket lives in the private folder, so any port number will do; one from the
  # process id keeps two servers' logs apart.
  port=$((20000 + $$ % 20000))
  cd "$dir"
  if ! "${run[@]}" "$bin/initdb" -D "$dir/data" -U zeltest -A trust -E UTF8 --locale=C --no-sync \
      >"$dir/initdb.log" 2>&1; then
    cat "$dir/initdb.log" >&2
    rm -rf "$dir"
    exit 1
  fi
  # The tests kill clients, never the server: it may skip its flushes.
  if ! "${run[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
      -o "-c listen_addresses='' -c unix_socket_directories='$dir' -p $port -c fsync=off -c full_page_writes=off -c max_connections=60" \
      start >/dev/null; then
    cat "$dir/server.log" >&2 || true
    rm -rf "$dir"
    exit 1
  fi
  printf '%s\n%s\n%s\n' "$dir" "$port" "$bin" >"$info"
  echo "postgres test server: $("$bin/postgres" --version) on $dir/.s.PGSQL.$port"
  ;;
stop)
  [ -f "$info" ] || exit 0
  { read -r dir; read -r port; read -r bin; } <"$info"
  run=()
  [ "$(id -u)" -eq 0 ] && run=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  (cd "$dir" && "${run[@]}" "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null) || true
  case "$dir" in */zel-pgtest.*) rm -rf "$dir" ;; esac
  rm -f "$info"
  ;;
*)
  echo "usage: $0 start|stop INFO" >&2
  exit 2
  ;;
esac
