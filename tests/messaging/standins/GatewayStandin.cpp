// A stand-in for the message gateway library: the entry points with their
// argument lists, answering as the test's script says (see StandinScript.h).
// Script fields after the name:
//   fn_x_bind          result, out code
//   fn_x_user_info     result, out code, account number, sender name, mobile
//   fn_x_money_status  result, out code, account kind, payment method, balance
//   fn_x_submit_2      result, then the service's code and charge that the
//                      result callback reports from a thread of its own
//                      ("none": no callback)

#include "StandinScript.h"

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

// Gives each entry point an unmangled C name that is visible outside the shared object.
#define STANDIN_EXPORT extern "C" __attribute__((visibility("default")))

using standin::field;
using standin::number;
using standin::text;

namespace {

using ResultCallback = int (*)(int, int, int, int, int, int, int, int);

// Set by fn_x_bind and cleared by fn_x_unbind; fn_x_submit_2 reads it to decide whether a result
// is reported.
ResultCallback g_callback = nullptr;

// The threads that report results; joined on unbind and when the library
// is unloaded, so none outlives it.
struct Reporters
{
    std::mutex lock;
    // Guarded by lock; fn_x_submit_2 adds to it and joinAll empties it.
    std::vector<std::thread> threads;

    void joinAll()
    {
        // The list is swapped out under the lock and joined outside it, so a submit arriving
        // meanwhile can still register its thread; that thread waits for the next joinAll.
        std::vector<std::thread> running;
        {
            std::lock_guard<std::mutex> guard(lock);
            running.swap(threads);
        }
        for (std::thread& thread : running)
            thread.join();
    }
    ~Reporters() { joinAll(); }
} g_reporters;

} // namespace

// With no fn_x_bind line in the script the answer is empty, so the call reports result 1 and out
// code 0. The callback pointer is logged only as set or null, so log lines compare the same on
// every run.
STANDIN_EXPORT int fn_x_bind(int one, const char* userId, const char* password, const char* domain, int one2,
                             ResultCallback callback, int zero, int zero2, int* outCode)
{
    const auto a = standin::answer("fn_x_bind");
    standin::record("fn_x_bind",
                    {number(one), text(userId), text(password), text(domain), number(one2),
                     callback ? "callback" : "(null)", number(zero), number(zero2)});
    // Kept for the reports that fn_x_submit_2 sends.
    g_callback = callback;
    *outCode = field(a, 1, 0);
    return field(a, 0, 1);
}

STANDIN_EXPORT void fn_x_unbind(const char* userId, const char* password)
{
    // Joined before the unbind is logged and the callback cleared, so every report's log line
    // comes before fn_x_unbind and no thread calls back into the caller after it.
    g_reporters.joinAll();
    standin::record("fn_x_unbind", {text(userId), text(password)});
    g_callback = nullptr;
}

// Each text output is a 32-byte buffer; a script line that lacks a field gets the default text
// shown here, and the second buffer is always zeroed.
STANDIN_EXPORT int fn_x_user_info(const char* userId, const char* domain, const char* serviceNumber,
                                  const char* clientAddress, char* account, char* unused, char* senderName,
                                  char* mobile, int* outCode)
{
    const auto a = standin::answer("fn_x_user_info");
    standin::record("fn_x_user_info", {text(userId), text(domain), text(serviceNumber), text(clientAddress)});
    standin::fill(account, 32, field(a, 2, std::string("0700001234")));
    standin::fill(unused, 32, "");
    standin::fill(senderName, 32, field(a, 3, std::string("TESTSHOP")));
    standin::fill(mobile, 32, field(a, 4, std::string("01012345678")));
    *outCode = field(a, 1, 0);
    return field(a, 0, 1);
}

STANDIN_EXPORT int fn_x_money_status(const char* userId, const char* domain, const char* account,
                                     const char* clientAddress, int* kind, int* method, int* v3, int* balance,
                                     int* v5, int* v6, int* v7, int* v8, int* v9, int* v10, int* v11,
                                     int* outCode)
{
    const auto a = standin::answer("fn_x_money_status");
    standin::record("fn_x_money_status", {text(userId), text(domain), text(account), text(clientAddress)});
    // Outputs the script does not cover are set to 0.
    for (int* unused : {v3, v5, v6, v7, v8, v9, v10, v11})
        *unused = 0;
    *kind = field(a, 2, 2);
    *method = field(a, 3, 23);
    *balance = field(a, 4, 50000);
    *outCode = field(a, 1, 0);
    return field(a, 0, 1);
}

// Reads no script answer; it only logs the call and always returns 4.
STANDIN_EXPORT int fn_x_submit(void)
{
    standin::record("fn_x_submit", {});
    return 4;
}

STANDIN_EXPORT int fn_x_submit_2(int kind, int one, int one2, const char* userId, const char* domain,
                                 const char* serviceNumber, const char* clientAddress, int batch,
                                 const char* subject, const char* sendTime, const char* callbackNumber,
                                 int answers, int recipients, const char* list, const char* message,
                                 const char* voice, int zero, const char* empty)
{
    const auto a = standin::answer("fn_x_submit_2");
    standin::record("fn_x_submit_2",
                    {number(kind), number(one), number(one2), text(userId), text(domain), text(serviceNumber),
                     text(clientAddress), number(batch), text(subject), text(sendTime), text(callbackNumber),
                     number(answers), number(recipients), text(list), text(message), text(voice),
                     number(zero), text(empty)});
    // A missing result means 1; a missing code means service code 0.
    const int result = field(a, 0, 1);
    const std::string code = field(a, 1, std::string("0"));
    // A report is sent only for result 1, a code other than none, and a callback passed to
    // fn_x_bind.
    if (result == 1 && code != "none" && g_callback) {
        // Copied now, so a later unbind that clears g_callback does not change this report.
        const ResultCallback callback = g_callback;
        const int serviceCode = std::atoi(code.c_str());
        // Without a third field the charge is 20 per recipient: a batch of 100 reports 2000.
        const int charge = field(a, 2, 20 * recipients);
        // Held while adding, so joinAll cannot swap the list in the middle of an insert.
        std::lock_guard<std::mutex> guard(g_reporters.lock);
        g_reporters.threads.emplace_back([=] {
            // The 10 ms delay lets fn_x_submit_2 return before the report arrives from this
            // thread.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const int answer = callback(kind, 0, 0, serviceCode, batch, recipients, charge, 0);
            // The callback's return value is logged with the code, the batch and the charge.
            standin::record("callback", {number(serviceCode), number(batch), number(charge), number(answer)});
        });
    }
    return result;
}
