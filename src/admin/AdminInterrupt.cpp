/*
 * Notes the first SIGINT, SIGTERM or SIGHUP in a flag that long jobs poll through requested() or
 * stopRequest(), and prints a notice to standard error. A second signal restores the default
 * action and re-raises the signal, ending the process.
 */
#include "AdminInterrupt.h"

#include <csignal>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t noted = 0;

void onSignal(int signal)
{
    if (noted) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    noted = 1;
    static const char text[] = "\n중단합니다. 지금까지 한 작업을 되돌리고 있습니다...\n";
    // write() is used because it may be called inside a signal handler.
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text, sizeof(text) - 1);
}

} // namespace

namespace AdminInterrupt {

void install()
{
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
}

bool requested()
{
    return noted != 0;
}

StopRequest stopRequest()
{
    return [] { return requested(); };
}

} // namespace AdminInterrupt
