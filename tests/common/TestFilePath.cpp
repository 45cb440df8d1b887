/*
 * Feeds FilePath::join rows of folder and name and compares each joined path, including root,
 * relative, Hangul, empty and absolute cases.
 */
#include "common/FilePath.h"

#include <QTest>

// A path made from a folder and a name: one separator between them, however
// the folder was written.
class TestFilePath : public QObject
{
    Q_OBJECT

private slots:
    void join_data();
    void join();
};

void TestFilePath::join_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("folder with separator") << "/home/salon/"
                                           << "Hanvara.ini"
                                           << "/home/salon/Hanvara.ini";
    QTest::newRow("folder without separator") << "/home/salon"
                                              << "Hanvara.ini"
                                              << "/home/salon/Hanvara.ini";
    // Root already ends in the separator, so no second one is added.
    QTest::newRow("root") << "/"
                          << "Data"
                          << "/Data";
    QTest::newRow("relative folder") << "Backup"
                                     << "a.zip"
                                     << "Backup/a.zip";
    // A name that carries its own folders is appended whole.
    QTest::newRow("name with a folder part") << "/home/salon/"
                                             << "pic/splash.jpg"
                                             << "/home/salon/pic/splash.jpg";
    QTest::newRow("hangul") << "/자료/"
                            << "사진.jpg"
                            << "/자료/사진.jpg";
    // An empty folder yields the name unchanged, and an empty name yields the folder without an
    // added separator.
    QTest::newRow("empty folder") << ""
                                  << "Hanvara.ini"
                                  << "Hanvara.ini";
    QTest::newRow("empty name") << "/home/salon"
                                << ""
                                << "/home/salon";
    // An absolute name replaces the folder entirely.
    QTest::newRow("absolute name") << "/home/salon/"
                                   << "/tmp/x.txt"
                                   << "/tmp/x.txt";
}

void TestFilePath::join()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(FilePath::join(folder, name), expected);
}

QTEST_GUILESS_MAIN(TestFilePath)
#include "TestFilePath.moc"
