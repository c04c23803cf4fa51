#!/usr/bin/env bash
# A private CUPS server for one test run: its own configuration, spool, cache and logs in
# <dir>, listening only on a Unix socket, with one PDF queue whose files land in <dir>/pdf.
#   testcups.sh start <dir>   start; writes <dir>/env
#   testcups.sh stop <dir>    stop the server started in <dir> (by its pid)
# The env file names the socket (for CUPS_SERVER), the queue and the folder the PDFs go to.
#
# As root the queue is a cups-pdf queue. cups-pdf reads its settings from /etc/cups only, so
# the server runs in a mount namespace of its own where a folder of <dir> stands in for
# /etc/cups; where namespaces are not allowed, the queue's own settings file
# /etc/cups/cups-pdf-<queue>.conf is written, and removed again by "stop". cups-pdf runs only
# as root: started by another user the server has no queue (the env file names none).
set -euo pipefail
cmd=${1:?start|stop}; dir=${2:?folder}
mkdir -p "$dir"; dir=$(cd "$dir" && pwd)
queue="vltpdf_$(printf %s "$dir" | cksum | cut -d' ' -f1)"
systemconf="/etc/cups/cups-pdf-$queue.conf"

stop_server() {
  if [ -f "$dir/cupsd.pid" ]; then
    local pid; pid=$(cat "$dir/cupsd.pid" 2>/dev/null || true)
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
      kill "$pid"
      for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      kill -0 "$pid" 2>/dev/null && kill -9 "$pid"
    fi
    rm -f "$dir/cupsd.pid"
  fi
  [ -f "$dir/system-conf" ] && rm -f "$systemconf" "$dir/system-conf"
  if [ -f "$dir/env" ]; then
    local sockdir; sockdir=$(sed -n 's/^VARLOKKEN_TEST_CUPS_SERVER=\(.*\)\/sock$/\1/p' "$dir/env")
    [ -n "$sockdir" ] && rm -rf "$sockdir"
  fi
  return 0
}

case "$cmd" in
start)
  stop_server
  rm -rf "$dir/conf" "$dir/spool" "$dir/cache" "$dir/state" "$dir/log" "$dir/etc" "$dir/pdf" \
    "$dir/cups-pdf-spool" "$dir/env"
  mkdir -p "$dir/conf/ppd" "$dir/spool/tmp" "$dir/cache" "$dir/state" "$dir/log" "$dir/etc" \
    "$dir/pdf" "$dir/cups-pdf-spool"
  # Socket paths are limited to about 100 bytes; build folders can be deeper.
  sockdir=$(mktemp -d "${TMPDIR:-/tmp}/vltcups.XXXXXX")
  root=no; [ "$(id -u)" -eq 0 ] && root=yes
  group=$(id -gn)
  cat >"$dir/cups-files.conf" <<EOF
ServerRoot $dir/conf
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
LogFileGroup $group
FileDevice Yes
SystemGroup $group
EOF
  cat >"$dir/cupsd.conf" <<EOF
LogLevel warn
Listen $sockdir/sock
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
EOF
  chmod 755 "$dir/pdf"
  if [ "$root" = yes ]; then
    cat >"$dir/etc/cups-pdf-$queue.conf" <<EOF
Out $dir/pdf
AnonDirName $dir/pdf
Spool $dir/cups-pdf-spool
Log $dir/log
Grp $group
EOF
  fi
  server=(cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf")
  if [ "$root" = yes ] && unshare -m --propagation private true 2>/dev/null; then
    setsid unshare -m --propagation private sh -c \
      'mount --bind "$1" /etc/cups && shift && exec "$@"' cupsd "$dir/etc" "${server[@]}" \
      </dev/null >"$dir/log/cupsd.out" 2>&1 &
  else
    if [ "$root" = yes ]; then
      cp "$dir/etc/cups-pdf-$queue.conf" "$systemconf"
      touch "$dir/system-conf"
    fi
    setsid "${server[@]}" </dev/null >"$dir/log/cupsd.out" 2>&1 &
  fi
  echo $! >"$dir/cupsd.pid"
  for _ in $(seq 1 100); do
    [ -S "$sockdir/sock" ] && lpstat -h "$sockdir/sock" -r >/dev/null 2>&1 && break
    sleep 0.1
  done
  if ! lpstat -h "$sockdir/sock" -r >/dev/null 2>&1; then
    cat "$dir/log/cupsd.out" "$dir/log/error_log" 2>/dev/null
    stop_server
    exit 1
  fi
  if [ "$root" = yes ]; then
    # The job's PDF reaches cups-pdf as PostScript; Cairo's converter keeps its text
    # searchable, Ghostscript's (the default) turns the fonts into pictures.
    lpadmin -h "$sockdir/sock" -p "$queue" -E -v "cups-pdf:/$queue" \
      -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd -o pdftops-renderer-default=pdftocairo \
      2>&1 | grep -v 'deprecated' >&2 || true
    lpstat -h "$sockdir/sock" -p "$queue" >/dev/null || { cat "$dir/log/error_log"; stop_server; exit 1; }
  else
    queue=""
  fi
  {
    echo "VARLOKKEN_TEST_CUPS_SERVER=$sockdir/sock"
    echo "VARLOKKEN_TEST_CUPS_QUEUE=$queue"
    echo "VARLOKKEN_TEST_CUPS_OUT=$dir/pdf"
  } >"$dir/env"
  echo "CUPS started: socket $sockdir/sock, queue ${queue:-(none)}, pid $(cat "$dir/cupsd.pid")"
  ;;
stop)
  stop_server
  echo "CUPS stopped"
  ;;
*) echo "usage: $0 start|stop <dir>" >&2; exit 2 ;;
esac
