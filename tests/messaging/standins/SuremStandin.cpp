// A stand-in for the SMS service's client library: the entry points with
// their argument lists, answering as the test's script says
// (see StandinScript.h). Script fields after the name:
//   UserCashCheck  result, balance, price
//   UserLogin      result, sender name, number part 1, 2, 3, balance, price
//   SMSConnect     result, handle
//   SMSClose       result
//   SMSSend        result, balance
//   SMSUnitSend    result

#include "StandinScript.h"

// Same export as the gateway library: plain C names visible outside the library.
#define STANDIN_EXPORT extern "C" __attribute__((visibility("default")))

using standin::field;
using standin::number;
using standin::text;

// Unscripted, it reports result 1, balance 10000 and price 20.
STANDIN_EXPORT int UserCashCheck(const char* userId, const char* partnerCode, int zero, int* balance,
                                 int* price)
{
    const auto a = standin::answer("UserCashCheck");
    standin::record("UserCashCheck", {text(userId), text(partnerCode), number(zero)});
    *balance = field(a, 1, 10000);
    *price = field(a, 2, 20);
    return field(a, 0, 1);
}

// The password is logged as given. The sender name goes into a 32-byte buffer and the three number
// parts into 10-byte buffers, defaulting to TESTSHOP and 010, 1234, 5678.
STANDIN_EXPORT int UserLogin(const char* userId, const char* password, char* senderName, char* phone1,
                             char* phone2, char* phone3, int* balance, int* price)
{
    const auto a = standin::answer("UserLogin");
    standin::record("UserLogin", {text(userId), text(password)});
    standin::fill(senderName, 32, field(a, 1, std::string("TESTSHOP")));
    standin::fill(phone1, 10, field(a, 2, std::string("010")));
    standin::fill(phone2, 10, field(a, 3, std::string("1234")));
    standin::fill(phone3, 10, field(a, 4, std::string("5678")));
    *balance = field(a, 5, 10000);
    *price = field(a, 6, 20);
    return field(a, 0, 1);
}

// Unlike the other entry points, its default result is 0; the handle defaults to 7.
STANDIN_EXPORT int SMSConnect(int* handle)
{
    const auto a = standin::answer("SMSConnect");
    standin::record("SMSConnect", {});
    *handle = field(a, 1, 7);
    return field(a, 0, 0);
}

// The handle is logged, so a test can match the close to the handle SMSConnect gave out.
STANDIN_EXPORT int SMSClose(int handle)
{
    const auto a = standin::answer("SMSClose");
    standin::record("SMSClose", {number(handle)});
    return field(a, 0, 0);
}

// Every input is logged in parameter order, but the balance and the last output are not.
// Unscripted, the balance after sending is 9980 and the result is 1.
STANDIN_EXPORT int SMSSend(int handle, int remaining, int positionInConnection, int positionInSend,
                           const char* userId, const char* senderName, const char* partnerCode,
                           const char* companyName, const char* to1, const char* to2, const char* to3,
                           const char* recipientName, const char* from1, const char* from2, const char* from3,
                           const char* message, const char* reserveDate, const char* reserveTime,
                           int* balance, int* unused)
{
    const auto a = standin::answer("SMSSend");
    standin::record("SMSSend",
                    {number(handle), number(remaining), number(positionInConnection), number(positionInSend),
                     text(userId), text(senderName), text(partnerCode), text(companyName), text(to1),
                     text(to2), text(to3), text(recipientName), text(from1), text(from2), text(from3),
                     text(message), text(reserveDate), text(reserveTime)});
    *balance = field(a, 1, 9980);
    *unused = 0;
    return field(a, 0, 1);
}

// Here the sender's number parts come before the recipient's, the reverse of SMSSend, and the log
// keeps this order.
STANDIN_EXPORT int SMSUnitSend(const char* userId, const char* senderName, const char* partnerCode,
                               const char* companyName, const char* from1, const char* from2,
                               const char* from3, const char* recipientName, const char* to1, const char* to2,
                               const char* to3, const char* message, const char* reserveDate,
                               const char* reserveTime, int count)
{
    const auto a = standin::answer("SMSUnitSend");
    standin::record("SMSUnitSend",
                    {text(userId), text(senderName), text(partnerCode), text(companyName), text(from1),
                     text(from2), text(from3), text(recipientName), text(to1), text(to2), text(to3),
                     text(message), text(reserveDate), text(reserveTime), number(count)});
    // Only a result is scripted; it defaults to 1.
    return field(a, 0, 1);
}
