#pragma once

#include <QDateTime>

// Slows guessing down: after a wrong password the next try is only taken
// after a pause, one second for each of the first three failures, then twice
// as long each time (at most five minutes). A success starts over. Times come
// from Clock, so that tests need not wait.
class SignInThrottle
{
public:
    // The one throttle of the program, so that reopening the sign-in dialog
    // does not start over.
    static SignInThrottle& shared();

    // Whole seconds until the next try is taken; 0 when it may be made now.
    int secondsToWait() const;
    void recordFailure();
    void recordSuccess();

    static QString waitCaption(int seconds);

private:
    int m_failures = 0;
    QDateTime m_nextTry;
};
