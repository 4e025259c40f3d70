#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the data layer's server run:
#   pgcluster.sh start DIR   initdb in DIR/data, server on the Unix socket DIR/.s.PGSQL.5432 only
#   pgcluster.sh stop DIR    stops it and removes DIR
#   pgcluster.sh halt DIR    stops the server at once (pg_ctl stop -m immediate), as a power cut
#                            would; DIR stays
#   pgcluster.sh resume DIR  starts a halted server again
# Commits are not waited for (faster); RIX_PG_SYNC=on makes them survive a halt.
# Without server binaries "start" leaves DIR without a socket and the server tests skip.
# The server refuses to run as root: under root it runs as the unprivileged user nobody.
set -uo pipefail
cmd="${1:-}"
dir="${2:-}"
[[ -n "$dir" ]] || { echo "gebruik: $0 start|stop|halt|resume DIR" >&2; exit 2; }

bindir() {
  local c
  for c in "$(dirname "$(command -v pg_ctl 2>/dev/null || echo /nonexistent/x)")" \
           /usr/lib/postgresql/*/bin; do
    if [[ -x "$c/initdb" && -x "$c/pg_ctl" && -x "$c/postgres" ]]; then
      echo "$c"
      return 0
    fi
  done
  return 1
}

as_owner() {
  if [[ $(id -u) -eq 0 ]]; then
    runuser -u nobody -- "$@"
  else
    "$@"
  fi
}

stop() {
  local bin
  if [[ -d "$dir/data" ]] && bin="$(bindir)"; then
    as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$dir"
}

serve() {
  as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
    -o "-k $dir -c listen_addresses= -p 5432 -c fsync=off -c synchronous_commit=${RIX_PG_SYNC:-off} -c max_connections=300" \
    start >/dev/null || { cat "$dir/server.log" >&2; exit 1; }
}

case "$cmd" in
  start)
    stop
    mkdir -p "$dir"
    bin="$(bindir)" || { echo "pgcluster: geen PostgreSQL-server gevonden; de servertests vallen weg"; exit 0; }
    [[ $(id -u) -eq 0 ]] && chown nobody "$dir"
    as_owner "$bin/initdb" -D "$dir/data" -U rix --auth=trust -E UTF8 --no-locale --no-sync \
      >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; exit 1; }
    serve
    echo "pgcluster: server op $dir"
    ;;
  halt)
    bin="$(bindir)" || exit 1
    as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null
    ;;
  resume)
    bin="$(bindir)" || exit 1
    serve
    ;;
  stop)
    stop
    ;;
  *)
    echo "gebruik: $0 start|stop|halt|resume DIR" >&2
    exit 2
    ;;
esac
