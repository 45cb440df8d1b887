/*
 * Checks the frameless two-line message window. It verifies the two lines, the bold first line and
 * the loaded picture. It also checks that a click on the picture, a click on the close button and
 * Escape each hide it.
 */
#include "customers/gui/TFrmMessage.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

class TestFrmMessage : public QObject
{
    Q_OBJECT

private slots:
    void showsBothLines();
    void closes_data();
    void closes();
};

void TestFrmMessage::showsBothLines()
{
    TFrmMessage form({"김하나님의 2024-06-15일", "생일을 축하드립니다."});
    QVERIFY(form.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(form.line1Label()->text(), "김하나님의 2024-06-15일");
    QCOMPARE(form.line2Label()->text(), "생일을 축하드립니다.");
    QVERIFY(form.line1Label()->font().bold());
    QVERIFY(!form.pictureLabel()->pixmap().isNull());
}

void TestFrmMessage::closes_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("picture") << "picture";
    QTest::newRow("button") << "button";
    QTest::newRow("escape") << "escape";
}

void TestFrmMessage::closes()
{
    QFETCH(QString, how);
    TFrmMessage form({"a", "b"});
    form.show();
    // Waiting until the window is exposed lets the mouse clicks and the key reach it.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    if (how == "picture")
        QTest::mouseClick(form.pictureLabel(), Qt::LeftButton);
    else if (how == "button")
        QTest::mouseClick(form.closeButton(), Qt::LeftButton);
    else
        QTest::keyClick(&form, Qt::Key_Escape);
    // Each of the three ways hides the window.
    QVERIFY(!form.isVisible());
}

QTEST_MAIN(TestFrmMessage)
#include "TestFrmMessage.moc"
