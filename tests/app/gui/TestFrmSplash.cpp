#include "app/gui/TFrmSplash.h"
#include "support/TempHome.h"

#include <QTest>

// Start-up goes on from the message loop once the splash is on the screen,
// so nothing has to pump events to get it painted.
class TestFrmSplash : public QObject
{
    Q_OBJECT

private slots:
    void nextStepRunsOnceAfterThePictureIsPainted();
};

void TestFrmSplash::nextStepRunsOnceAfterThePictureIsPainted()
{
    TempHome home;
    TFrmSplash splash(home.path());
    QVERIFY(!splash.usesPictureFile());
    int steps = 0;
    splash.showThen([&steps] { ++steps; });
    QCOMPARE(steps, 0); // not from inside showThen: the window is not painted yet
    QTRY_COMPARE(steps, 1);
    QVERIFY(splash.isVisible());
    splash.repaint();
    QTest::qWait(20);
    QCOMPARE(steps, 1);
}

QTEST_MAIN(TestFrmSplash)
#include "TestFrmSplash.moc"
