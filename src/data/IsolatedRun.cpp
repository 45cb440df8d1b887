/*
 * Runs a caller's work in a forked child and streams its output back over a pipe. The child side
 * (runChild) restores default crash signals, turns off core dumps, caps its address space and
 * writes length-prefixed frames through Sink::send. The parent side (run) polls the read end with
 * an idle timeout, buffers what arrives and hands each complete frame to the handler through
 * deliverFrames. A timeout or a refused frame kills and reaps the child at once. Otherwise the
 * child is reaped, and the run succeeds only if it exited with code 0 and left no partial frame.
 */
#include "IsolatedRun.h"

#include <QFile>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

const QString IsolatedRun::timedOut = QStringLiteral("읽기가 멈추어 중단했습니다.");
const QString IsolatedRun::crashed = QStringLiteral("읽는 중 오류로 중단되었습니다.");
const QString IsolatedRun::notStarted = QStringLiteral("읽기 작업을 시작할 수 없습니다.");

namespace {

// For example, a three-byte payload of kind 'r' goes out as 'r', 03, 00, 00, 00, followed by the
// three bytes.
constexpr int frameHeader = 5; // kind, then the payload's size (4 bytes, little-endian)

// The address space this process uses now, in bytes; 0 when unknown.
qint64 currentAddressSpace()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    // The first field of statm is the total program size in pages, so 50000 pages of 4096 bytes
    // give 204,800,000 bytes.
    const qint64 pages = statm.readLine().split(' ').value(0).toLongLong();
    return pages * sysconf(_SC_PAGESIZE);
}

// Retries after a signal interrupts it and continues after partial writes. A zero or failed write
// returns false; with SIGPIPE ignored in the child, this is also what happens once the parent has
// closed its end.
bool writeAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

[[noreturn]] void runChild(int fd, qint64 memoryLimit, const IsolatedRun::ChildWork& work)
{
    // The parent's crash handlers (a test framework's, say) must not run here.
    for (const int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        std::signal(sig, SIG_DFL);
    // Without this, writing to a pipe the parent has closed would kill the child; now the write
    // fails and send returns false.
    std::signal(SIGPIPE, SIG_IGN);
    const rlimit noCore{0, 0};
    // A crash in the child leaves no core file behind.
    setrlimit(RLIMIT_CORE, &noCore);
    if (memoryLimit > 0) {
        const rlimit memory{rlim_t(memoryLimit), rlim_t(memoryLimit)};
        // With the address space capped, an allocation beyond the limit fails; in C++ code that
        // failure surfaces as bad_alloc, which is caught below.
        setrlimit(RLIMIT_AS, &memory);
    }
    // Whatever happens, the child ends here: it must never return into the
    // caller's code, not even with an exception (bad_alloc at the limit).
    int code = 1;
    try {
        IsolatedRun::Sink sink(fd);
        code = work(sink);
    } catch (...) {
        code = 1;
    }
    ::_exit(code);
}

// Takes the complete frames off the front of buffer.
Status deliverFrames(QByteArray& buffer, const IsolatedRun::FrameHandler& onFrame)
{
    qsizetype at = 0;
    while (buffer.size() - at >= frameHeader) {
        const auto* head = reinterpret_cast<const unsigned char*>(buffer.constData() + at);
        const quint32 size
            = quint32(head[1]) | quint32(head[2]) << 8 | quint32(head[3]) << 16 | quint32(head[4]) << 24;
        // A frame whose payload has not fully arrived stays in the buffer. For example, a header
        // announcing 10 bytes with only 7 behind it breaks the loop, and those bytes wait for the
        // next read.
        if (buffer.size() - at - frameHeader < qsizetype(size))
            break;
        const Status s = onFrame(char(head[0]), buffer.mid(at + frameHeader, size));
        at += frameHeader + qsizetype(size);
        if (!s) {
            // Frames already handed over are dropped even on failure, so the buffer never holds a
            // frame that was already seen.
            buffer.remove(0, at);
            return s;
        }
    }
    buffer.remove(0, at);
    return Status::success();
}

// Ends the child and collects it.
void stopChild(pid_t pid)
{
    ::kill(pid, SIGKILL);
    // Reaping the killed child, and retrying after interruptions, keeps it from lingering as a
    // zombie.
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) { }
}

} // namespace

bool IsolatedRun::Sink::send(char kind, const QByteArray& payload)
{
    // The size is cut to 32 bits and sent least significant byte first, which is the order
    // deliverFrames reassembles.
    const quint32 size = quint32(payload.size());
    const char head[frameHeader]
        = {kind, char(size & 0xff), char((size >> 8) & 0xff), char((size >> 16) & 0xff), char(size >> 24)};
    return writeAll(m_fd, head, sizeof head) && writeAll(m_fd, payload.constData(), size_t(payload.size()));
}

Status IsolatedRun::run(const ChildWork& work, const FrameHandler& onFrame, const Limits& limits)
{
    int fds[2];
    // O_CLOEXEC keeps both ends of the pipe from being inherited by any program this process later
    // executes.
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return Status::failure(notStarted);
    const qint64 space = currentAddressSpace();
    // The limit is measured before the fork, so the child gets the parent's current size plus the
    // extra. With 200,000,000 bytes in use and the default 768 MiB extra, the cap is 1,005,306,368
    // bytes. When the size is unknown (0), no cap is set.
    const qint64 memoryLimit = space > 0 ? space + limits.extraMemoryBytes : 0;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return Status::failure(notStarted);
    }
    if (pid == 0) {
        ::close(fds[0]);
        // runChild never returns, so the child never reaches the parent's code below.
        runChild(fds[1], memoryLimit, work);
    }
    ::close(fds[1]);

    QByteArray buffer;
    char chunk[65536];
    Status status = Status::success();
    // The parent has closed its copy of the write end, so read reports end of file once the
    // child's end is gone, which is what ends this loop normally.
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, limits.idleMs);
        if (ready < 0 && errno == EINTR)
            continue;
        // Both a poll error and idleMs of silence count as a timeout.
        if (ready <= 0) {
            status = Status::failure(timedOut);
            break;
        }
        const ssize_t n = ::read(fds[0], chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break; // the child closed its end: it has ended
        buffer.append(chunk, n);
        // Frames reach the handler as soon as they are complete, while the child is still running.
        status = deliverFrames(buffer, onFrame);
        if (!status)
            break;
    }
    ::close(fds[0]);
    if (!status) {
        stopChild(pid);
        return status;
    }
    int wait = 0;
    while (::waitpid(pid, &wait, 0) < 0) {
        if (errno != EINTR)
            return Status::failure(crashed);
    }
    // A death by signal, a nonzero exit code, or leftover bytes (a frame cut short) all count as a
    // crash.
    if (!WIFEXITED(wait) || WEXITSTATUS(wait) != 0 || !buffer.isEmpty())
        return Status::failure(crashed);
    return Status::success();
}
