#pragma once

#include "common/Result.h"

#include <QByteArray>
#include <functional>

// Runs a piece of work in a child process (a copy of this one), so that work
// on untrusted input can hang, crash or run out of memory without taking the
// program with it. The child sends its results back in frames (a kind letter
// and a payload); the parent receives them one by one while the child runs.
//
// The child must only call code that is safe in the copy of a process with
// several threads: plain computation, malloc, file reading. It must not
// touch the database connections, the event loop or text codecs (iconv).
class IsolatedRun
{
public:
    struct Limits
    {
        // The child is ended when it sends nothing for this long.
        int idleMs = 20000;
        // Address space the child may use beyond what the parent already has.
        qint64 extraMemoryBytes = qint64(768) << 20;
    };

    // The child's end of the pipe.
    class Sink
    {
    public:
        explicit Sink(int fd)
            : m_fd(fd)
        {
        }
        // False when the parent is gone.
        bool send(char kind, const QByteArray& payload);

    private:
        int m_fd;
    };

    using ChildWork = std::function<int(Sink&)>; // the result is the child's exit code
    using FrameHandler = std::function<Status(char kind, const QByteArray& payload)>;

    // Runs work in the child and hands every frame to onFrame in the parent.
    // Success when the child ended with exit code 0 and every frame was
    // accepted; a failure of onFrame ends the child at once and is returned.
    static Status run(const ChildWork& work, const FrameHandler& onFrame, const Limits& limits);

    static const QString timedOut; // the child stopped answering
    static const QString crashed; // the child died or ran out of memory
    static const QString notStarted;
};
