/*
 * Reads DNS server addresses from a resolver file, and asks one server for a domain's MX records
 * while waiting synchronously in a local event loop bounded by a timer. Every lookup failure
 * (timeout, DNS error or no usable host) returns the same Norwegian Error naming the domain and
 * the server.
 */
#include "mail/Dns.h"

#include <QDnsLookup>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QTimer>
#include <algorithm>

using namespace frame;

namespace mail {

QStringList DnsServerList(const QString& resolverFile) {
    QStringList servers;
    QFile file(resolverFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return servers;
    while (!file.atEnd()) {
        // simplified collapses tabs and runs of spaces into single spaces, so splitting on one
        // space yields the words.
        const QString line = QString::fromUtf8(file.readLine()).simplified();
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 2 && words.first() == u"nameserver" &&
            !QHostAddress(words.at(1)).isNull())
            servers << words.at(1);
    }
    return servers;
}

Result<QStringList> MailExchangers(const QString& domain, const QString& dnsServer,
                                   int timeoutSeconds) {
    const Error none{QStringLiteral("Fant ingen e-postserver (MX) for domenet ") + domain +
                         QStringLiteral(" hos DNS-serveren ") + dnsServer + QLatin1Char('.'),
                     0, QString()};
    QDnsLookup lookup(QDnsLookup::MX, domain, QHostAddress(dnsServer));
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&lookup, &QDnsLookup::finished, &loop, &QEventLoop::quit);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // A zero or negative timeout is raised to one second.
    timer.start(std::max(1, timeoutSeconds) * 1000);
    lookup.lookup();
    // The first check skips the loop for a lookup that finished at once. The second tells a
    // finished lookup from a quit caused by the timer.
    if (!lookup.isFinished()) loop.exec();
    if (!lookup.isFinished()) {
        lookup.abort();
        return none;
    }
    if (lookup.error() != QDnsLookup::NoError) return none;
    QList<QDnsMailExchangeRecord> records = lookup.mailExchangeRecords();
    // stable_sort keeps the server's order among records of equal preference.
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& a, const auto& b) { return a.preference() < b.preference(); });
    QStringList hosts;
    for (const QDnsMailExchangeRecord& record : records) {
        QString host = record.exchange();
        // Drops the trailing dot of a fully qualified name.
        if (host.endsWith(QLatin1Char('.'))) host.chop(1);
        if (!host.isEmpty()) hosts << host;
    }
    if (hosts.isEmpty()) return none;
    return hosts;
}

}  // namespace mail
