/*
 * Wraps the message gateway's library: each call looks up its entry in the loaded library,
 * converts text arguments to CP949 and copies the results into plain structs, returning the
 * structs' defaults (-1) when the entry is missing. bind() makes this object the single receiver
 * of the library's result callback through a process-wide atomic pointer. unbind() or the
 * destructor clears that pointer, but only while it still points at this object. The callback
 * itself only emits serviceResult, so any handling of results happens in the receivers.
 */
#include "XroshotLibrary.h"

#include "common/Cp949.h"

#include <QMetaObject>
#include <atomic>

namespace {

extern "C" {
using ResultCallbackFn = int (*)(int, int, int, int, int, int, int, int);
using BindFn = int (*)(int, const char*, const char*, const char*, int, ResultCallbackFn, int, int, int*);
using UnbindFn = void (*)(const char*, const char*);
using UserInfoFn
    = int (*)(const char*, const char*, const char*, const char*, char*, char*, char*, char*, int*);
using MoneyFn = int (*)(const char*, const char*, const char*, const char*, int*, int*, int*, int*, int*,
                        int*, int*, int*, int*, int*, int*, int*);
using Submit2Fn
    = int (*)(int, int, int, const char*, const char*, const char*, const char*, int, const char*,
              const char*, const char*, int, int, const char*, const char*, const char*, int, const char*);
}

// Size of each text out-buffer handed to fn_x_user_info, and the bound on how far each is read
// back.
constexpr int bufferSize = 32;

// The library that receives the service's results: there is one sign-in at a time.
std::atomic<XroshotLibrary*> g_receiver{nullptr};

// Converts text to the CP949 bytes the library takes; each argument gets its own array on every
// call.
QByteArray cp949(const QString& text)
{
    return Cp949::encode(text);
}

} // namespace

XroshotLibrary::XroshotLibrary(const QString& programFolder, QObject* parent)
    : QObject(parent)
    , m_library(programFolder, QLatin1String(baseName),
                {QStringLiteral("fn_x_bind"), QStringLiteral("fn_x_unbind"),
                 QStringLiteral("fn_x_money_status"), QStringLiteral("fn_x_submit"),
                 QStringLiteral("fn_x_submit_2"), QStringLiteral("fn_x_user_info")})
{
}

XroshotLibrary::~XroshotLibrary()
{
    XroshotLibrary* self = this;
    // Clears the receiver only if it is still this object, so destroying an older instance cannot
    // unregister a newer one that has bound since; while cleared, the callback drops results
    // instead of emitting on a destroyed object.
    g_receiver.compare_exchange_strong(self, nullptr);
}

// Of the library's eight parameters only code, batch and charge are passed on. It returns 1
// whether or not a receiver is registered; with none, the result is dropped.
int XroshotLibrary::resultCallback(int, int, int, int code, int batch, int, int charge, int)
{
    // Runs on whatever thread the library chooses: only a queued signal.
    if (XroshotLibrary* receiver = g_receiver.load())
        emit receiver->serviceResult(code, batch, charge);
    return 1;
}

XroshotLibrary::Bind XroshotLibrary::bind(const QString& userId, const QString& password,
                                          const QString& domain)
{
    Bind result;
    // A missing entry returns the defaults, callResult -1 and serviceCode -1, without registering
    // as receiver.
    auto call = m_library.entry<BindFn>("fn_x_bind");
    if (!call)
        return result;
    // Registered before the call so that results reported as soon as the bind goes through already
    // find this object; the registration stays even if the bind fails, until unbind() or
    // destruction.
    g_receiver = this;
    // The cp949() temporaries live until the end of this full expression, so the pointers passed
    // stay valid for the whole call; the service's own code comes back through result.serviceCode.
    result.callResult
        = call(1, cp949(userId).constData(), cp949(password).constData(), cp949(domain).constData(), 1,
               &XroshotLibrary::resultCallback, 0, 0, &result.serviceCode);
    return result;
}

XroshotLibrary::UserInfo XroshotLibrary::userInfo(const QString& userId, const QString& domain) const
{
    UserInfo result;
    auto call = m_library.entry<UserInfoFn>("fn_x_user_info");
    if (!call)
        return result;
    // Zero-filled so that a buffer the call leaves unwritten starts with a terminator.
    char account[bufferSize] = {};
    char unused[bufferSize] = {};
    char name[bufferSize] = {};
    char mobile[bufferSize] = {};
    result.callResult = call(cp949(userId).constData(), cp949(domain).constData(), serviceNumber,
                             clientAddress, account, unused, name, mobile, &result.serviceCode);
    // Each buffer is read back with bufferSize as its bound.
    result.account = ServiceLibrary::bufferText(account, bufferSize);
    result.senderName = ServiceLibrary::bufferText(name, bufferSize);
    result.mobile = ServiceLibrary::bufferText(mobile, bufferSize);
    return result;
}

XroshotLibrary::Money XroshotLibrary::money(const QString& userId, const QString& domain,
                                            const QString& account) const
{
    Money result;
    auto call = m_library.entry<MoneyFn>("fn_x_money_status");
    if (!call)
        return result;
    // Receives the call's eleven integer outputs in the order they are passed; positions 0, 1 and
    // 3 are copied into the result below.
    int values[11] = {};
    result.callResult
        = call(cp949(userId).constData(), cp949(domain).constData(), cp949(account).constData(),
               clientAddress, &values[0], &values[1], &values[2], &values[3], &values[4], &values[5],
               &values[6], &values[7], &values[8], &values[9], &values[10], &result.serviceCode);
    result.accountKind = values[0];
    result.paymentMethod = values[1];
    result.balance = values[3];
    return result;
}

int XroshotLibrary::submit(const Batch& b) const
{
    // A missing entry returns -1; otherwise the library's own return code comes back unchanged.
    auto call = m_library.entry<Submit2Fn>("fn_x_submit_2");
    if (!call)
        return -1;
    // The kind goes over as its enum value, 1 for text and 2 for voice; every text field is a
    // CP949 temporary that lasts for the duration of the call.
    return call(int(b.kind), 1, 1, cp949(b.userId).constData(), cp949(b.domain).constData(), serviceNumber,
                clientAddress, b.number, cp949(b.subject).constData(), cp949(b.sendTime).constData(),
                cp949(b.callbackNumber).constData(), b.answers, b.recipients, cp949(b.list).constData(),
                cp949(b.text).constData(), cp949(b.voice).constData(), 0, "");
}

void XroshotLibrary::unbind(const QString& userId, const QString& password)
{
    // The unbind call is skipped if the entry is missing, but the receiver is cleared either way.
    if (auto call = m_library.entry<UnbindFn>("fn_x_unbind"))
        call(cp949(userId).constData(), cp949(password).constData());
    XroshotLibrary* self = this;
    // The same conditional clear as in the destructor, so results arriving after the unbind are
    // dropped unless another instance has registered.
    g_receiver.compare_exchange_strong(self, nullptr);
}
