/*
 * Wraps the C entry points of the text-message service's library, loaded from the program folder
 * by name. Each method looks up its entry when called. When the entry is missing, it returns its
 * default-constructed result, or -1 for close and unitSend, without calling anything. QString
 * arguments pass as CP949 through TextArgs, and fixed output buffers come back through
 * ServiceLibrary::bufferText.
 */
#include "SuremLibrary.h"

#include "common/Cp949.h"

#include <QByteArray>

namespace {

extern "C" {
using UserCashCheckFn = int (*)(const char*, const char*, int, int*, int*);
using UserLoginFn = int (*)(const char*, const char*, char*, char*, char*, char*, int*, int*);
using SMSConnectFn = int (*)(int*);
using SMSCloseFn = int (*)(int);
using SMSSendFn = int (*)(int, int, int, int, const char*, const char*, const char*, const char*, const char*,
                          const char*, const char*, const char*, const char*, const char*, const char*,
                          const char*, const char*, const char*, int*, int*);
using SMSUnitSendFn
    = int (*)(const char*, const char*, const char*, const char*, const char*, const char*, const char*,
              const char*, const char*, const char*, const char*, const char*, const char*, const char*, int);
}

// UserLogin writes the sender name and phone parts into buffers of these sizes, and each size goes
// to bufferText with its buffer.
constexpr int senderNameSize = 32;
constexpr int phonePartSize = 10;

// Zero-terminated CP949 texts that live as long as the call.
class TextArgs
{
public:
    // Each call encodes the text and keeps the bytes in m_held, so the returned pointer stays
    // usable while this TextArgs lives; each method keeps one local that outlives its library
    // call.
    const char* operator()(const QString& text)
    {
        m_held.append(Cp949::encode(text));
        return m_held.last().constData();
    }

private:
    QList<QByteArray> m_held;
};

} // namespace

SuremLibrary::SuremLibrary(const QString& programFolder)
    : m_library(programFolder, QLatin1String(baseName),
                {QStringLiteral("UserCashCheck"), QStringLiteral("UserLogin"), QStringLiteral("SMSConnect"),
                 QStringLiteral("SMSClose"), QStringLiteral("SMSSend"), QStringLiteral("SMSUnitSend")})
{
}

SuremLibrary::Balance SuremLibrary::cashCheck(const QString& userId, const QString& partnerCode) const
{
    Balance result;
    auto call = m_library.entry<UserCashCheckFn>("UserCashCheck");
    // Without the entry, nothing is called, and result keeps its default code, balance and price.
    if (!call)
        return result;
    TextArgs t;
    result.code = call(t(userId), t(partnerCode), 0, &result.balance, &result.price);
    return result;
}

SuremLibrary::Login SuremLibrary::login(const QString& userId, const QString& password) const
{
    Login result;
    auto call = m_library.entry<UserLoginFn>("UserLogin");
    if (!call)
        return result;
    // Zero-filled before the call, so bytes the library does not write are zeros.
    char name[senderNameSize] = {};
    char phone1[phonePartSize] = {};
    char phone2[phonePartSize] = {};
    char phone3[phonePartSize] = {};
    TextArgs t;
    result.code = call(t(userId), t(password), name, phone1, phone2, phone3, &result.balance, &result.price);
    result.senderName = ServiceLibrary::bufferText(name, senderNameSize);
    result.phone1 = ServiceLibrary::bufferText(phone1, phonePartSize);
    result.phone2 = ServiceLibrary::bufferText(phone2, phonePartSize);
    result.phone3 = ServiceLibrary::bufferText(phone3, phonePartSize);
    return result;
}

SuremLibrary::Connection SuremLibrary::connect() const
{
    Connection result;
    if (auto call = m_library.entry<SMSConnectFn>("SMSConnect"))
        result.code = call(&result.handle);
    return result;
}

int SuremLibrary::close(int handle) const
{
    auto call = m_library.entry<SMSCloseFn>("SMSClose");
    // A missing entry gives -1 in place of the library's own code.
    return call ? call(handle) : -1;
}

SuremLibrary::Sent SuremLibrary::send(const Message& m) const
{
    Sent result;
    auto call = m_library.entry<SMSSendFn>("SMSSend");
    if (!call)
        return result;
    TextArgs t;
    // SMSSend's last output lands in this local and is discarded; only the balance is kept.
    int unused = 0;
    result.code = call(m.handle, m.remaining, m.positionInConnection, m.positionInSend, t(m.userId),
                       t(m.senderName), t(m.partnerCode), t(m.companyName), t(m.to1), t(m.to2), t(m.to3),
                       t(m.recipientName), t(m.from1), t(m.from2), t(m.from3), t(m.text), t(m.reserveDate),
                       t(m.reserveTime), &result.balance, &unused);
    return result;
}

int SuremLibrary::unitSend(const UnitMessage& m) const
{
    auto call = m_library.entry<SMSUnitSendFn>("SMSUnitSend");
    if (!call)
        return -1;
    TextArgs t;
    return call(t(m.userId), t(m.senderName), t(m.partnerCode), t(m.companyName), t(m.from1), t(m.from2),
                t(m.from3), t(m.recipientName), t(m.to1), t(m.to2), t(m.to3), t(m.text), t(m.reserveDate),
                t(m.reserveTime), 1);
}
