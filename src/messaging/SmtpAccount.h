#pragma once

#include <QString>

// The relay server a mailing goes through and how to reach it. The password
// lives only in memory for the run; nothing here is ever written anywhere.
struct SmtpAccount
{
    QString host; // a name or an address; "host:port" names another port than 25
    QString user;
    QString password;
    QString caFile; // a PEM file of certificates to trust besides the system's; empty: the system's only
    int connectTimeoutSeconds = 30;
    // A connection that moves no data for this long is given up.
    int idleTimeoutSeconds = 200;

    // The host part and the port of `host`.
    QString hostName() const;
    int port() const;
};
