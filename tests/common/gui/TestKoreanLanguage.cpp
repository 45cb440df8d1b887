#include "common/gui/KoreanLanguage.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QtTest>

// Qt's own texts are Korean whatever LANG says (the test runs with C.UTF-8).
class TestKoreanLanguage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(InstallKoreanLanguage(*qApp)); }
    void standardButtonsAreKorean();
    void calendarsAndDatesAreKorean();
};

void TestKoreanLanguage::standardButtonsAreKorean()
{
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(box.button(QDialogButtonBox::Ok)->text().remove(QLatin1Char('&')), QStringLiteral("확인"));
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("취소"));
    QCOMPARE(QCoreApplication::translate("QFileDialog", "File &name:").contains(QStringLiteral("파일")),
             true);
}

void TestKoreanLanguage::calendarsAndDatesAreKorean()
{
    QCOMPARE(QLocale().monthName(12), QStringLiteral("12월"));
    QCalendarWidget calendar;
    QCOMPARE(calendar.locale().dayName(7, QLocale::ShortFormat), QStringLiteral("일"));
}

QTEST_MAIN(TestKoreanLanguage)
#include "TestKoreanLanguage.moc"
