#include "data/gui/TFrmImportProgress.h"

#include <QApplication>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>

// The window of the start-up import: the import runs off the window's
// thread, its reports reach the window, its result comes back.
class TestFrmImportProgress : public QObject
{
    Q_OBJECT

private slots:
    void importRunsOffTheWindowsThreadAndReportsArrive();
    void failureComesBack();
};

void TestFrmImportProgress::importRunsOffTheWindowsThreadAndReportsArrive()
{
    TFrmImportProgress window;
    // Looks, on the window's thread, for the last report on the shown window.
    std::atomic<bool> reportShown = false;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&] {
        if (window.isVisible() && window.tableText() == QStringLiteral("INOUT (2/2)"))
            reportShown = true;
    });
    watch.start(10);
    QThread* importThread = nullptr;
    bool shownWhileRunning = false;
    const Result<ParadoxImportReport> report
        = window.runImport([&](std::function<void(const ParadoxImportProgress&)> progressed) {
              importThread = QThread::currentThread();
              progressed({QStringLiteral("GOMAST"), 1, 2, 200, 400});
              progressed({QStringLiteral("INOUT"), 2, 2, 250, 250});
              // The window goes on with its events while the import runs.
              for (int waited = 0; waited < 5000 && !reportShown; waited += 10)
                  QThread::msleep(10);
              shownWhileRunning = reportShown;
              ParadoxImportReport done;
              done.importedTables = {QStringLiteral("GOMAST"), QStringLiteral("INOUT")};
              done.rowsCopied = 650;
              return Result<ParadoxImportReport>(done);
          });
    QVERIFY(importThread);
    QVERIFY(importThread != QApplication::instance()->thread());
    QVERIFY(shownWhileRunning);
    QVERIFY(report.ok());
    QCOMPARE(report->rowsCopied, qint64(650));
    QCOMPARE(window.rowsText(), QStringLiteral("250 / 250 건"));
    QVERIFY(!window.isVisible());
}

void TestFrmImportProgress::failureComesBack()
{
    TFrmImportProgress window;
    const Result<ParadoxImportReport> report = window.runImport(
        [](auto) { return Result<ParadoxImportReport>::failure(QStringLiteral("읽을 수 없습니다")); });
    QVERIFY(!report.ok());
    QCOMPARE(report.error(), QStringLiteral("읽을 수 없습니다"));
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(TestFrmImportProgress)
#include "TestFrmImportProgress.moc"
