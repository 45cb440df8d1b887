#pragma once

#include "ServiceLibrary.h"

#include <QObject>
#include <QString>

// The message gateway's library: binding to the service, the account, the
// balance and submitting batches of text or voice messages. The service
// reports each processed batch through a callback that may run on a thread
// of the library; it only emits serviceResult, which reaches receivers in
// their own thread through the event loop (queued connection).
class XroshotLibrary : public QObject
{
    Q_OBJECT

public:
    static constexpr const char* baseName = "x_msggate_r";
    static constexpr const char* serviceNumber = "071592648307";
    static constexpr const char* clientAddress = "127.0.0.1";

    explicit XroshotLibrary(const QString& programFolder, QObject* parent = nullptr);
    ~XroshotLibrary() override;

    bool load() { return m_library.load(); }
    bool isLoaded() const { return m_library.isLoaded(); }
    const ServiceLibrary& library() const { return m_library; }

    struct Bind
    {
        int callResult = -1;
        int serviceCode = -1;
    };
    struct UserInfo
    {
        int callResult = -1;
        int serviceCode = -1;
        QString account;
        QString senderName;
        QString mobile;
    };
    struct Money
    {
        int callResult = -1;
        int serviceCode = -1;
        int accountKind = 0;
        int paymentMethod = 0;
        int balance = 0;
    };
    enum class Kind
    {
        Text = 1,
        Voice = 2
    };
    struct Batch
    {
        Kind kind = Kind::Text;
        QString userId;
        QString domain;
        int number = 1;
        QString subject;
        QString sendTime; // "YYYYMMDDhhmmss"
        QString callbackNumber;
        int answers = 0;
        int recipients = 0;
        QString list;
        QString text;
        QString voice;
    };

    // Registers the result callback with the sign-in.
    Bind bind(const QString& userId, const QString& password, const QString& domain);
    UserInfo userInfo(const QString& userId, const QString& domain) const;
    Money money(const QString& userId, const QString& domain, const QString& account) const;
    int submit(const Batch& batch) const;
    void unbind(const QString& userId, const QString& password);

signals:
    // A batch processed by the service: its result code, number and charge.
    void serviceResult(int code, int batch, int charge);

private:
    static int resultCallback(int, int, int, int code, int batch, int, int charge, int);

    ServiceLibrary m_library;
};
