/*
 * Splits the account's host text into a name and a port, taking "name", "name:port", "[v6]" and
 * "[v6]:port"; an address without brackets that has several colons is taken as a name with no
 * port, and port 25 applies when none is given.
 */
#include "SmtpAccount.h"

namespace {

// The position of the ":" before a port, or -1 (a bare IPv6 address has several).
qsizetype portSeparator(const QString& host)
{
    const qsizetype colon = host.lastIndexOf(QLatin1Char(':'));
    if (colon < 0)
        return -1;
    if (host.startsWith(QLatin1Char('[')))
        return host.at(colon - 1) == QLatin1Char(']') ? colon : -1;
    return host.indexOf(QLatin1Char(':')) == colon ? colon : -1;
}

} // namespace

QString SmtpAccount::hostName() const
{
    const QString trimmed = host.trimmed();
    const qsizetype colon = portSeparator(trimmed);
    QString name = colon < 0 ? trimmed : trimmed.left(colon);
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        name = name.mid(1, name.size() - 2);
    return name;
}

int SmtpAccount::port() const
{
    const QString trimmed = host.trimmed();
    const qsizetype colon = portSeparator(trimmed);
    bool ok = false;
    const int port = colon < 0 ? 25 : trimmed.mid(colon + 1).toInt(&ok);
    // A port that is not a number or lies outside 1 to 65535, e.g. "host:99999" or "host:", falls
    // back to 25.
    return colon < 0 || (ok && port > 0 && port < 65536) ? port : 25;
}
