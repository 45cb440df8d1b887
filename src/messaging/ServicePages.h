#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// The settings of the messaging services (Hanvara.ini) and the addresses of
// their web pages.
struct ServicePages
{
    QString suremPartnerCode;
    QString suremCompanyName;
    QString suremHost;
    QString gatewayDomain;
    QString gatewayPartnerCode;
    QString gatewayHost;
    QString downloadHost;

    static ServicePages read(const QString& programFolder);

    // The SMS service's pages: "요금충전", "전송결과", "신규가입", "예약/기타".
    QUrl suremCharge(const QString& userId) const;
    QUrl suremResults(const QString& userId) const;
    QUrl suremSignUp() const;
    QUrl suremHome() const;

    // A library file on the maker's download server ("/upfile/" and the name).
    QUrl download(const QString& fileName) const;

    // The gateway's account pages: a form post of the partner code, the id
    // and the service domain to "member", "result" or "charge".
    struct FormPost
    {
        QUrl url;
        QByteArray contentType;
        QByteArray body;
    };
    FormPost gatewayPage(const QString& page, const QString& userId) const;
};
