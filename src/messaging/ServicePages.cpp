/*
 * Reads the messaging services' settings from the program folder and turns them into the addresses
 * of their web pages. Every address joins a configured host to a fixed path: the SMS service's
 * pages add the user id as a query, the download address puts a file name under "/upfile/", and
 * the gateway's pages are form posts whose body carries the partner code, the user id and the
 * domain.
 */
#include "ServicePages.h"

#include "settings/Settings.h"

#include <QUrlQuery>

namespace {

QUrl at(const QString& host, const QString& path)
{
    QString base = host;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return QUrl(base + path);
}

// A value of the form body, percent-encoded.
QByteArray formValue(const QString& value)
{
    // toPercentEncoding escapes everything but the unreserved characters, so an "&" or "=" inside
    // a value cannot start another field.
    return QUrl::toPercentEncoding(value);
}

} // namespace

ServicePages ServicePages::read(const QString& programFolder)
{
    const Settings settings(programFolder);
    ServicePages pages;
    pages.suremPartnerCode = settings.readText(SettingsKeys::SuremPartnerCode);
    pages.suremCompanyName = settings.readText(SettingsKeys::SuremCompanyName);
    pages.suremHost = settings.readText(SettingsKeys::SuremWebHost);
    pages.gatewayDomain = settings.readText(SettingsKeys::GatewayDomain);
    pages.gatewayPartnerCode = settings.readText(SettingsKeys::GatewayPartnerCode);
    pages.gatewayHost = settings.readText(SettingsKeys::GatewayWebHost);
    pages.downloadHost = settings.readText(SettingsKeys::DownloadServer);
    return pages;
}

QUrl ServicePages::suremCharge(const QString& userId) const
{
    QUrl url = at(suremHost, QStringLiteral("/client/meru/cash.asp"));
    // The user id is percent-encoded before it joins the query, so its special characters stay
    // part of the value.
    url.setQuery(QStringLiteral("usercode=") + QString::fromLatin1(formValue(userId)));
    return url;
}

QUrl ServicePages::suremResults(const QString& userId) const
{
    QUrl url = at(suremHost, QStringLiteral("/client/meru/result.asp"));
    url.setQuery(QStringLiteral("usercode=") + QString::fromLatin1(formValue(userId)));
    return url;
}

QUrl ServicePages::suremSignUp() const
{
    return at(suremHost, QStringLiteral("/client/meru/regist.asp"));
}

QUrl ServicePages::suremHome() const
{
    return at(suremHost, QStringLiteral("/"));
}

QUrl ServicePages::download(const QString& fileName) const
{
    return at(downloadHost, QStringLiteral("/upfile/") + fileName);
}

ServicePages::FormPost ServicePages::gatewayPage(const QString& page, const QString& userId) const
{
    FormPost post;
    post.url = at(gatewayHost, QStringLiteral("/monocom/htm/%1/").arg(page));
    post.contentType = "application/x-www-form-urlencoded";
    // The partner code goes out with a space before it, which the encoding turns into "%20".
    post.body = "code=" + formValue(QLatin1Char(' ') + gatewayPartnerCode) + "&userid=" + formValue(userId)
        + "&domain=" + formValue(gatewayDomain);
    return post;
}
