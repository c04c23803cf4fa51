#pragma once

#include <QString>
#include <QStringList>

#include "frame/Result.h"

namespace mail {

// The machine's DNS server addresses, the primary first: the "nameserver" lines of
// `resolverFile` (the system's resolver configuration); empty when none can be read.
QStringList DnsServerList(const QString& resolverFile = QStringLiteral("/etc/resolv.conf"));

// The mail exchangers of `domain`, the most preferred first, asked of the DNS server
// `dnsServer` (an address). The Error says, in Norwegian, that none was found.
frame::Result<QStringList> MailExchangers(const QString& domain, const QString& dnsServer,
                                          int timeoutSeconds);

}  // namespace mail
