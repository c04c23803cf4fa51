/*
 * Turns the text of the server field into ServerAddress values and then into connection
 * parameters. ParseServerAddress classifies one entry as Local, Socket or Host and splits off a
 * port. ParseServerList applies it to each comma-separated entry, dropping blank entries and
 * duplicates. SetServers puts the first address of the list into the params' own fields and the
 * rest into params.alternatives.
 */
#include "app/logon/ServerAddress.h"

#include <algorithm>

using namespace db;

namespace logon {

namespace {
// Accepts only 1 to 65535. On failure *port is left untouched, so the caller's 0 (the standard
// port) stands.
bool PortOf(const QString& text, unsigned* port) {
    bool ok = false;
    const uint value = text.toUInt(&ok);
    if (!ok || value == 0 || value > 65535) return false;
    *port = value;
    return true;
}
}  // namespace

ServerAddress ParseServerAddress(const QString& serverName) {
    ServerAddress a;
    const QString text = serverName.trimmed();
    if (text.isEmpty()) return a;
    if (text.startsWith(QLatin1Char('/'))) {
        a.kind = ServerAddress::Kind::Socket;
        a.socket = text;
        return a;
    }
    a.kind = ServerAddress::Kind::Host;
    a.host = text;
    // Without a closing "]" the whole text, brackets included, stays the host. Text after "]" that
    // is not ":port" is ignored.
    if (text.startsWith(QLatin1Char('['))) {  // [IPv6]:port
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        if (close > 0) {
            a.host = text.mid(1, close - 1);
            const QString rest = text.mid(close + 1);
            unsigned port = 0;
            if (rest.startsWith(QLatin1Char(':')) && PortOf(rest.mid(1), &port)) a.port = port;
        }
        return a;
    }
    // One ":" separates a port; several are a bare IPv6 address.
    if (text.count(QLatin1Char(':')) == 1) {
        const qsizetype colon = text.indexOf(QLatin1Char(':'));
        unsigned port = 0;
        if (colon > 0 && PortOf(text.mid(colon + 1), &port)) {
            a.host = text.left(colon);
            a.port = port;
        }
    }
    return a;
}

std::vector<ServerAddress> ParseServerList(const QString& serverNames) {
    std::vector<ServerAddress> list;
    for (const QString& part : serverNames.split(QLatin1Char(','))) {
        const ServerAddress a = ParseServerAddress(part);
        if (a.kind == ServerAddress::Kind::Local) continue;
        // Duplicates compare all four fields, so "db1" and "db1:3306" count as two servers.
        const bool twice = std::any_of(list.begin(), list.end(), [&](const ServerAddress& b) {
            return b.kind == a.kind && b.host == a.host && b.port == a.port && b.socket == a.socket;
        });
        if (!twice) list.push_back(a);
    }
    // Keeps the result non-empty: a field of only commas or blanks gives one Local address.
    if (list.empty()) list.push_back(ServerAddress{});
    return list;
}

void SetServers(const std::vector<ServerAddress>& servers, ConnectParams& params) {
    // Local entries are skipped. When no entry is non-Local, the server, port and socket fields
    // keep their earlier values.
    params.alternatives.clear();
    bool first = true;
    for (const ServerAddress& a : servers) {
        if (a.kind == ServerAddress::Kind::Local) continue;
        ServerEndpoint e;
        if (a.kind == ServerAddress::Kind::Socket) {
            e.socket = a.socket;
        } else {
            e.server = a.host;
            e.port = a.port;
        }
        if (first) {
            params.server = e.server;
            params.port = e.port;
            params.socket = e.socket;
            first = false;
        } else {
            params.alternatives.push_back(e);
        }
    }
}

}  // namespace logon
