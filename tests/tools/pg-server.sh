#!/usr/bin/env bash
# A throw-away PostgreSQL server for one test run.
#   pg-server.sh start DIR   makes a cluster in DIR/cluster and starts it, listening
#                            on a socket in DIR and on a free port of 127.0.0.1;
#                            writes DIR/server.env (HOST, PORT, USER, SOCKET)
#   pg-server.sh stop DIR    stops it and removes DIR
#   pg-server.sh halt DIR    stops it as a salon's server going down would (fast
#                            shutdown: open sessions are ended), keeping DIR
#   pg-server.sh resume DIR  starts a halted server again on the same port
# PostgreSQL refuses to run as root: as root the server runs as the user
# "postgres" (made by Debian's package).
set -euo pipefail
action=$1
dir=$2
bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
owner=()
if [ "$(id -u)" -eq 0 ]; then
  owner=(runuser -u postgres --)
fi

# Durability of the test server itself is of no interest; speed is.
run_server() {
  "${owner[@]}" "$bin/pg_ctl" -D "$dir/cluster" -l "$dir/server.log" -w -t 60 \
    -o "-k $dir -p $1 -h 127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
    start >/dev/null
}

case "$action" in
start)
  if [ -f "$dir/cluster/postmaster.pid" ]; then
    "${owner[@]}" "$bin/pg_ctl" -D "$dir/cluster" -m immediate stop >/dev/null 2>&1 || true
  fi
  rm -rf "$dir"
  mkdir -p "$dir"
  chmod 700 "$dir"
  [ ${#owner[@]} -gt 0 ] && chown postgres: "$dir"
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  echo hanvara-test >"$dir/password"
  [ ${#owner[@]} -gt 0 ] && chown postgres: "$dir/password"
  if ! "${owner[@]}" "$bin/initdb" -D "$dir/cluster" -U hanvara --auth-local=trust --auth-host=scram-sha-256 \
    --pwfile="$dir/password" -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1; then
    cat "$dir/initdb.log" >&2
    exit 1
  fi
  rm -f "$dir/password"
  run_server "$port"
  # The socket folder must be reachable by the tests' user.
  chmod 755 "$dir"
  printf 'HOST=127.0.0.1\nPORT=%s\nUSER=hanvara\nPASSWORD=hanvara-test\nSOCKET=%s\n' "$port" "$dir" >"$dir/server.env"
  ;;
halt)
  "${owner[@]}" "$bin/pg_ctl" -D "$dir/cluster" -m fast -w stop >/dev/null
  ;;
resume)
  run_server "$(sed -n 's/^PORT=//p' "$dir/server.env")"
  ;;
stop)
  if [ -f "$dir/cluster/postmaster.pid" ]; then
    "${owner[@]}" "$bin/pg_ctl" -D "$dir/cluster" -m fast stop >/dev/null || true
  fi
  rm -rf "$dir"
  ;;
*)
  echo "usage: $0 start|stop|halt|resume DIR" >&2
  exit 2
  ;;
esac
