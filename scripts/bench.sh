#!/usr/bin/env bash
# Builds the benchmarks in Release into build-bench/, starts a private MariaDB server,
# fills the benchmark schema when needed, runs every benchmark and stops the server.
#   scripts/bench.sh            all benchmarks
#   scripts/bench.sh locate     only those whose name contains "locate"
#   scripts/bench.sh cluster    the one server against a 3-node Galera cluster
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir="$here/build-bench"
filter=${1:-}
"$here/scripts/install-deps.sh"
cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARLOKKEN_BENCH=ON \
  -DVARLOKKEN_TESTS=OFF >/dev/null
cmake --build "$dir" --target benchmarks

db="$dir/benchdb"
"$here/scripts/testdb.sh" start "$db"
trap '"$here/scripts/testdb.sh" stop "$db"' EXIT
export VARLOKKEN_BENCH_ENV="$db/env"
# The cluster benchmark compares the one server with a private 3-node Galera cluster.
if [ "$filter" = cluster ]; then
  cluster="$dir/benchcluster"
  export VARLOKKEN_GALERA_SYNC_WAIT=0
  "$here/scripts/testgalera.sh" start "$cluster"
  trap '"$here/scripts/testgalera.sh" stop "$cluster"; "$here/scripts/testdb.sh" stop "$db"' EXIT
  export VARLOKKEN_BENCH_CLUSTER_ENV="$cluster/env"
  "$dir/bench/bench_cluster"
  exit 0
fi

"$dir/bench/bench_setup"
for b in bench_items_walk bench_locate bench_post bench_open_tables bench_logon bench_products bench_product_list bench_backup bench_grants bench_orders bench_documents bench_accounts bench_print bench_calendar bench_ehf bench_mail bench_assets bench_price_import bench_tools bench_contacts bench_browser; do
  [[ -z "$filter" || "$b" == *"$filter"* ]] || continue
  echo "== $b"
  "$dir/bench/$b"
done
