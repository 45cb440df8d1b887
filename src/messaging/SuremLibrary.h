#pragma once

#include "ServiceLibrary.h"

#include <QString>

// The SMS service's client library and its six calls. Texts go in as
// zero-terminated CP949; out-buffers have the sizes the library writes
// (sender name 32 bytes, sender number parts 10 bytes each) and are read
// no further than that.
class SuremLibrary
{
public:
    static constexpr const char* baseName = "surem";

    explicit SuremLibrary(const QString& programFolder);

    bool load() { return m_library.load(); }
    bool isLoaded() const { return m_library.isLoaded(); }
    const ServiceLibrary& library() const { return m_library; }

    struct Balance
    {
        int code = -1;
        int balance = 0;
        int price = 0;
    };
    struct Login
    {
        int code = -1;
        QString senderName;
        QString phone1, phone2, phone3;
        int balance = 0;
        int price = 0;
    };
    struct Connection
    {
        int code = -1;
        int handle = 0;
    };
    // One message of a send, with its place in the connection and the send.
    struct Message
    {
        int handle = 0;
        int remaining = 0;
        int positionInConnection = 1;
        int positionInSend = 1;
        QString userId, senderName, partnerCode, companyName;
        QString to1, to2, to3, recipientName;
        QString from1, from2, from3;
        QString text;
        QString reserveDate; // "yyyymmdd"
        QString reserveTime; // "hhmmss"
    };
    struct Sent
    {
        int code = -1;
        int balance = 0;
    };
    struct UnitMessage
    {
        QString userId, senderName, partnerCode, companyName;
        QString from1, from2, from3;
        QString recipientName, to1, to2, to3;
        QString text;
        QString reserveDate = QStringLiteral("00000000");
        QString reserveTime = QStringLiteral("000000");
    };

    Balance cashCheck(const QString& userId, const QString& partnerCode) const;
    Login login(const QString& userId, const QString& password) const;
    Connection connect() const;
    int close(int handle) const;
    Sent send(const Message& message) const;
    int unitSend(const UnitMessage& message) const;

    // Result codes 1 and 79 mean the call succeeded.
    static bool accepted(int code) { return code == 1 || code == 79; }

private:
    ServiceLibrary m_library;
};
