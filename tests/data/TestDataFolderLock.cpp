/*
 * Tests DataFolderLock and SingleInstanceGuard. It checks whether a data folder's lock keeps out a
 * second holder, both in another process and in this one, and whether the lock is free again after
 * release or after its holder dies. otherProcessGetsLock makes the cross-process check by running
 * a child through IsolatedRun, which reports its attempt as one frame. The per-user check points
 * XDG_RUNTIME_DIR at a temporary folder before it asks for the default lock path.
 */
#include "app/SingleInstanceGuard.h"
#include "data/DataFolderLock.h"
#include "data/IsolatedRun.h"
#include "support/TempHome.h"

#include <QtTest>
#include <sys/stat.h>

namespace {

// Whether another process gets the lock of the folder (true) or is told
// that the data is in use (false, with the message checked).
bool otherProcessGetsLock(const QString& folder)
{
    bool got = false;
    // The child sends exactly one frame: 'Y' when it got the lock, else 'N' with the error text.
    // It passes 50 as acquire's second argument.
    const Status run = IsolatedRun::run(
        [&](IsolatedRun::Sink& sink) {
            DataFolderLock lock;
            const Status s = lock.acquire(folder, 50);
            sink.send(s ? 'Y' : 'N', s.error().toUtf8());
            return 0;
        },
        [&](char kind, const QByteArray& message) {
            got = kind == 'Y';
            // An 'N' that carries any text other than the in-use message fails the run, so the
            // function returns false for that case too.
            if (!got && QString::fromUtf8(message) != DataFolderLock::inUseMessage(folder))
                return Status::failure(QString::fromUtf8(message));
            return Status::success();
        },
        {});
    return run.ok() && got;
}

} // namespace

class TestDataFolderLock : public QObject
{
    Q_OBJECT

private slots:
    void secondProgramOnTheSameDataIsRefused();
    void lockOfADeadProgramIsFree();
    void singleCopyLockIsPerUser();
};

void TestDataFolderLock::secondProgramOnTheSameDataIsRefused()
{
    TempHome data;
    {
        DataFolderLock lock;
        QVERIFY(lock.acquire(data.path()));
        QVERIFY(!otherProcessGetsLock(data.path()));
        // Another program folder in this process, on the same data, too.
        DataFolderLock second;
        const Status refused = second.acquire(data.path(), 20);
        QCOMPARE(refused.error(), DataFolderLock::inUseMessage(data.path()));
        QVERIFY(refused.error().startsWith(QStringLiteral("다른 프로그램이 이 자료를 쓰고 있습니다")));
    }
    // The first lock was destroyed at the end of the block, so the folder is free again for the
    // child.
    QVERIFY(otherProcessGetsLock(data.path()));
    TempHome otherData;
    DataFolderLock lock;
    QVERIFY(lock.acquire(data.path()));
    // A lock held on one folder leaves another folder's lock free.
    QVERIFY(otherProcessGetsLock(otherData.path()));
}

void TestDataFolderLock::lockOfADeadProgramIsFree()
{
    TempHome data;
    const Status crashed = IsolatedRun::run(
        [&](IsolatedRun::Sink&) {
            // The lock is static, so no destructor runs. abort ends the child while the lock is
            // still held, and IsolatedRun reports this as a crash.
            static DataFolderLock lock; // never released: the process just dies
            if (!lock.acquire(data.path()))
                return 1;
            std::abort();
        },
        [](char, const QByteArray&) { return Status::success(); }, {});
    QCOMPARE(crashed.error(), IsolatedRun::crashed);
    DataFolderLock lock;
    QVERIFY(lock.acquire(data.path()));
}

void TestDataFolderLock::singleCopyLockIsPerUser()
{
    TempHome runtime;
    // Points the runtime folder at a temporary one, so the guard's lock file lands where the test
    // can inspect it.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.dir().path()));
    const QString path = SingleInstanceGuard::defaultLockPath();
    QCOMPARE(QFileInfo(path).absolutePath(), runtime.dir().path());
    SingleInstanceGuard guard;
    QVERIFY(guard.acquire());
    struct stat info = {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
    // Masking with 0777 drops the file-type bits. 0600 means only the owner may read and write the
    // lock file.
    QCOMPARE(info.st_mode & 0777, mode_t(0600));
}

QTEST_GUILESS_MAIN(TestDataFolderLock)
#include "TestDataFolderLock.moc"
