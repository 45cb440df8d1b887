/*
 * Checks that InstallKoreanLanguage, called once on the application in initTestCase, makes Qt's
 * own texts Korean. It covers the standard button labels, the translation of a QFileDialog string,
 * the default locale's month names and the calendar's day names. A last test builds a dialog with
 * KoreanFileDialog::make over a temporary folder holding one dated file, then reads the detail
 * view's date column and its header to check that both follow the program's language rather than
 * the system locale.
 */
#include "common/gui/KoreanFileDialog.h"
#include "common/gui/KoreanLanguage.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QTreeView>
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
    void fileDialogDatesFile();
};

void TestKoreanLanguage::standardButtonsAreKorean()
{
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Button texts can carry a mnemonic ampersand, so it is removed before comparing.
    QCOMPARE(box.button(QDialogButtonBox::Ok)->text().remove(QLatin1Char('&')), QStringLiteral("확인"));
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("취소"));
    // Looks the string up in the QFileDialog context, which shows the installed translations are
    // used.
    QCOMPARE(QCoreApplication::translate("QFileDialog", "File &name:").contains(QStringLiteral("파일")),
             true);
}

void TestKoreanLanguage::calendarsAndDatesAreKorean()
{
    // QLocale() is the default locale, so installing the language must also set the default
    // locale.
    QCOMPARE(QLocale().monthName(12), QStringLiteral("12월"));
    QCalendarWidget calendar;
    // Day 7 is Sunday in QLocale's numbering, which starts at Monday as 1.
    QCOMPARE(calendar.locale().dayName(7, QLocale::ShortFormat), QStringLiteral("일"));
}

// The file list's date column follows the program, not the system locale
// ("15 Dec 2026 09:30:00" under C.UTF-8).
void TestKoreanLanguage::fileDialogDatesFile()
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("목록.csv")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A fixed modification time gives the date column a known value to compare.
    QVERIFY(file.setFileTime(QDateTime(QDate(2026, 12, 15), QTime(9, 30)), QFileDevice::FileModificationTime));
    file.close();
    const std::unique_ptr<QFileDialog> dialog
        = KoreanFileDialog::make(nullptr, QStringLiteral("저장"), dir.path(), QStringLiteral("*.csv"));
    dialog->setViewMode(QFileDialog::Detail);
    dialog->show();
    // Finding the tree view by name only works when the dialog is built from Qt's own widgets.
    const auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    QVERIFY(view);
    // The file model fills in the background, so the test waits until the one file shows up.
    QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), 1);
    // Column 3 of the file dialog's file model holds the modification date.
    const QModelIndex date = view->model()->index(0, 3, view->rootIndex());
    QCOMPARE(date.data().toString(), QStringLiteral("2026-12-15 09:30"));
    QCOMPARE(view->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("수정한 날짜"));
}

QTEST_MAIN(TestKoreanLanguage)
#include "TestKoreanLanguage.moc"
