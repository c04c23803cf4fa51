#!/usr/bin/env bash
# A private 3-node MariaDB Galera cluster on 127.0.0.1 for one test run: each node has its
# own data folder, socket, SQL port, Galera port and state-transfer ports.
#   testgalera.sh start <dir> [nodes]   start the cluster (node 1 bootstraps it); writes <dir>/env
#   testgalera.sh stop <dir>            stop every node started in <dir>
#   testgalera.sh kill <dir> <node>     kill one node hard (it is started again and rejoins)
# <dir>/env names node 1 as the test server (as testdb.sh does) and lists every node in
# VARLOKKEN_TEST_NODE_SOCKETS, VARLOKKEN_TEST_NODE_PORTS and VARLOKKEN_TEST_NODE_PIDFILES, so
# tests spread their connections over the nodes.
# A node that ends unasked is started again without bootstrapping and rejoins the cluster by
# state transfer (rsync); the restarts are written to <dir>/restarts.log.
set -euo pipefail
cmd=${1:?start|stop|kill}; dir=${2:?folder}
mkdir -p "$dir"; dir=$(cd "$dir" && pwd)
nodes=${3:-3}
provider=/usr/lib/galera/libgalera_smm.so

free_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

stop_cluster() {
  touch "$dir/stopping"
  local pids=() f pid
  # The watchers first, so none starts a node again.
  for f in "$dir"/node*/watcher.pid; do
    [ -f "$f" ] || continue
    pid=$(cat "$f"); kill -- -"$pid" 2>/dev/null || kill "$pid" 2>/dev/null || true
    rm -f "$f"
  done
  # Nodes stop last-joined first, node 1 last, so the cluster shuts down in order.
  for f in $(ls -r "$dir"/node*/mariadb.pid 2>/dev/null); do
    pid=$(cat "$f" 2>/dev/null || true)
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
      kill "$pid"; pids+=("$pid")
      for _ in $(seq 1 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      kill -0 "$pid" 2>/dev/null && kill -9 "$pid"
    fi
    rm -f "$f"
  done
  if [ -f "$dir/env" ]; then
    local sockdir; sockdir=$(sed -n 's/^VARLOKKEN_TEST_SOCKET=\(.*\)\/node1.sock$/\1/p' "$dir/env")
    if [ -n "$sockdir" ]; then rm -rf "$sockdir"; fi
  fi
  return 0
}

wait_synced() {  # <socket> <seconds>
  local sock=$1 state=""
  for _ in $(seq 1 $(($2 * 10))); do
    state=$(mariadb --no-defaults --socket="$sock" -u "$admin" -N -B \
      -e "SHOW GLOBAL STATUS LIKE 'wsrep_local_state_comment'" 2>/dev/null | cut -f2 || true)
    [ "$state" = Synced ] && return 0
    sleep 0.1
  done
  return 1
}

case "$cmd" in
start)
  stop_cluster
  rm -rf "$dir"/node* "$dir/env" "$dir/restarts.log"
  touch "$dir/galera"  # testdb.sh stop finds the cluster again
  admin=$(id -un)
  # rsync state transfer: the rsync daemon root starts drops to nobody and cannot write a
  # root-owned folder, so as root the nodes run as the mysql user, owning their folders.
  runas=$admin
  [ "$(id -u)" -eq 0 ] && runas=mysql
  sockdir=$(mktemp -d "${TMPDIR:-/tmp}/vltgal.XXXXXX")
  chmod 755 "$sockdir"
  [ "$runas" = "$admin" ] || chown "$runas" "$sockdir"
  gports=(); ports=()
  for i in $(seq 1 "$nodes"); do ports+=("$(free_port)"); gports+=("$(free_port)"); done
  address=gcomm://
  for i in $(seq 0 $((nodes - 1))); do
    [ "$i" -gt 0 ] && address+=,
    address+="127.0.0.1:${gports[$i]}"
  done
  rm -f "$dir/stopping"
  for i in $(seq 1 "$nodes"); do
    n="$dir/node$i"; mkdir -p "$n/data"
    port=${ports[$((i - 1))]}; gport=${gports[$((i - 1))]}
    ist=$(free_port); sst=$(free_port)
    if [ "$i" -eq 1 ]; then
      mariadb-install-db --no-defaults --datadir="$n/data" --user="$runas" \
        --auth-root-authentication-method=socket --auth-root-socket-user="$admin" \
        --skip-test-db >"$n/install.log" 2>&1 || { cat "$n/install.log"; exit 1; }
    fi
    [ "$runas" = "$admin" ] || chown -R "$runas" "$n"
    server=(mariadbd --no-defaults --datadir="$n/data" --user="$runas"
      --socket="$sockdir/node$i.sock" --pid-file="$n/mariadb.pid"
      --port="$port" --bind-address=127.0.0.1 --log-error="$n/error.log"
      --innodb-buffer-pool-size=256M --innodb-log-file-size=128M
      --innodb-flush-log-at-trx-commit=0 --max-connections=500
      --character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci
      --binlog-format=ROW --default-storage-engine=InnoDB --innodb-autoinc-lock-mode=2
      --wsrep-on=ON --wsrep-provider="$provider" --wsrep-cluster-name=varlokken-test
      --wsrep-cluster-address="$address" --wsrep-node-name="node$i"
      --wsrep-node-address="127.0.0.1:$gport"
      --wsrep-provider-options="gmcast.listen_addr=tcp://127.0.0.1:$gport;ist.recv_addr=127.0.0.1:$ist;gcache.size=128M"
      --wsrep-sst-method=rsync --wsrep-sst-receive-address="127.0.0.1:$sst"
      --wsrep-slave-threads=2
      # Ids count 1, 2, 3 on every node as on one server (Galera's default spaces them by the
      # number of nodes), so tests written for one server run unchanged; two nodes inserting
      # into one table at once then conflict, and a lone statement is retried by the node.
      --wsrep-auto-increment-control=OFF --auto-increment-increment=1 --auto-increment-offset=1
      --wsrep-retry-autocommit=10
      # A statement waits until the node has applied what other nodes committed before it, so
      # a test that writes through one node and goes on through another meets its own work.
      # (The benchmarks run without, as a company's cluster does.)
      --wsrep-sync-wait="${VARLOKKEN_GALERA_SYNC_WAIT:-15}")
    first=()
    [ "$i" -eq 1 ] && first=(--wsrep-new-cluster)
    # The first run of node 1 bootstraps the cluster; every later run (after a kill) joins it.
    setsid bash -c 'stopping=$1; log=$2; node=$3; shift 3
      first=(); while [ "$1" != -- ]; do first+=("$1"); shift; done; shift
      "$@" "${first[@]}"
      while :; do
        [ -e "$stopping" ] && break
        echo "$(date "+%F %T") $node ended without a stop; started again" >>"$log"
        sleep 0.5
        "$@"
      done' watcher "$dir/stopping" "$dir/restarts.log" "node$i" "${first[@]}" -- "${server[@]}" \
      </dev/null >/dev/null 2>&1 &
    echo $! >"$n/watcher.pid"
    sleep 0.2
    for _ in $(seq 1 1200); do
      # A node that ended during its first start will not come up by waiting.
      [ -f "$dir/restarts.log" ] && { echo "node$i did not start:"; grep ERROR "$n/error.log" | tail -8; exit 1; }
      [ -S "$sockdir/node$i.sock" ] && mariadb-admin --no-defaults --socket="$sockdir/node$i.sock" \
        -u "$admin" ping >/dev/null 2>&1 && break
      sleep 0.1
    done
    wait_synced "$sockdir/node$i.sock" 120 || { echo "node$i did not join:"; tail -30 "$n/error.log"; exit 1; }
    if [ "$i" -eq 1 ]; then
      mariadb --no-defaults --socket="$sockdir/node1.sock" -u "$admin" <<SQL || { cat "$n/error.log"; exit 1; }
CREATE USER IF NOT EXISTS 'vtest'@'localhost' IDENTIFIED BY 'vtest';
CREATE USER IF NOT EXISTS 'vtest'@'127.0.0.1' IDENTIFIED BY 'vtest';
GRANT ALL PRIVILEGES ON *.* TO 'vtest'@'localhost' WITH GRANT OPTION;
GRANT ALL PRIVILEGES ON *.* TO 'vtest'@'127.0.0.1' WITH GRANT OPTION;
SQL
    fi
  done
  sockets=(); pidfiles=()
  for i in $(seq 1 "$nodes"); do
    sockets+=("$sockdir/node$i.sock"); pidfiles+=("$dir/node$i/mariadb.pid")
  done
  {
    echo "VARLOKKEN_TEST_SOCKET=$sockdir/node1.sock"
    echo "VARLOKKEN_TEST_PORT=${ports[0]}"
    echo "VARLOKKEN_TEST_USER=vtest"
    echo "VARLOKKEN_TEST_PASSWORD=vtest"
    echo "VARLOKKEN_TEST_NODE_SOCKETS=$(IFS=,; echo "${sockets[*]}")"
    echo "VARLOKKEN_TEST_NODE_PORTS=$(IFS=,; echo "${ports[*]}")"
    echo "VARLOKKEN_TEST_NODE_PIDFILES=$(IFS=,; echo "${pidfiles[*]}")"
    echo "VARLOKKEN_TEST_GALERA_SCRIPT=$(cd "$(dirname "$0")" && pwd)/testgalera.sh"
  } >"$dir/env"
  chmod 644 "$dir/env"
  echo "Galera cluster of $nodes nodes started: sockets in $sockdir, ports ${ports[*]}"
  ;;
stop)
  stop_cluster
  echo "Galera cluster stopped"
  if [ -f "$dir/restarts.log" ]; then
    echo "Nodes that ended during the run (see $dir/node*/error.log):"
    cat "$dir/restarts.log"
  fi
  rm -f "$dir/galera"
  ;;
kill)
  node=${3:?node number}
  pid=$(cat "$dir/node$node/mariadb.pid")
  kill -9 "$pid"
  echo "node$node (pid $pid) killed"
  ;;
*) echo "usage: $0 start|stop|kill <dir> [nodes|node]" >&2; exit 2 ;;
esac
