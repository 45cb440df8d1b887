/*
 * Drives one customer's formula history window with real keys, then checks what ends up in the
 * database, the export file and the photo folder. Before each test, init fixes the clock, points
 * the photo folder into the fixture's home folder, installs scripted message boxes and stores two
 * dye visits: an older one with the formula `earlier` and a newer one without a formula.
 * openWindow shows the window for the fixture customer. Handlers for the dialogs the window opens
 * are queued with onNextDialog before the key that opens them is sent. cleanup drops the fixture
 * and then releases the clock.
 */
#include "common/Clock.h"
#include "common/gui/DayEdit.h"
#include "customers/CustomerPhotos.h"
#include "data/gui/DataGrid.h"
#include "output/ExportSource.h"
#include "output/GridExport.h"
#include "salon/FormulaHistoryModel.h"
#include "salon/HairFormulas.h"
#include "salon/SalonFixture.h"
#include "salon/VisitRecording.h"
#include "salon/gui/FormulaGrid.h"
#include "salon/gui/TFrmFormula.h"
#include "salon/gui/TFrmFormulaHistory.h"
#include "salon/gui/TFrmPhotoAdd.h"
#include "settings/ProgramFolders.h"
#include "support/PictureFiles.h"
#include "support/TableText.h"
#include "support/gui/Keyboard.h"
#include "support/gui/ModalDialogs.h"
#include "support/gui/ScriptedDialogs.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

// Formula stored with the older visit. The export prints its numbers as "7/0 30g", "6%" and "35분",
// and the Enter test expects F6 to copy it unchanged onto the newer visit.
const FormulaLine earlier{"웰라", "7/0", 30, "웰록손", 6, 35, {}};

} // namespace

class TestFrmFormulaHistory : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void exportCarriesTheFormulaColumn();
    void enterStoresAFormulaForAStoredVisit();
    void photoAddedByKeyboardAlone();
    void deleteRemovesADatedPhotoOnly();

private:
    std::unique_ptr<TFrmFormulaHistory> openWindow();
    qint64 recordDye(const QString& day, double pay, const FormulaLines& formula);

    // Fresh fixture for each test, made in init and dropped in cleanup; it holds the database, the
    // customer and the home folder.
    std::unique_ptr<SalonFixture> m_f;
    // Scripted message boxes installed in init; tests read their last text and set the next
    // answer.
    ScriptedDialogs* m_dialogs = nullptr;
    // Inout numbers of the two dye visits recorded in init, or -1 where recording failed.
    qint64 m_withFormula = 0;
    qint64 m_without = 0;
};

void TestFrmFormulaHistory::init()
{
    // Fixed now, so any day the screens take from the clock is known in advance.
    Clock::setNowForTesting(QDateTime(QDate(2026, 12, 15), QTime(16, 42)));
    m_f = std::make_unique<SalonFixture>();
    // Photos are stored under the fixture's home folder, so the photo tests can look for files
    // there.
    ProgramFolders::setPhotoFolder(m_f->data.home().path() + QStringLiteral("Images/"));
    m_dialogs = ScriptedDialogs::install();
    // Older visit with a formula. The .5 in the pay checks that the export writes the number as
    // stored.
    m_withFormula = recordDye("2026-11-02", 50000.5, {earlier});
    m_without = recordDye("2026-12-01", 70000, {});
}

void TestFrmFormulaHistory::cleanup()
{
    // Teardown mirrors init: the fixture made after the clock was fixed is dropped before the
    // clock goes back to real time.
    m_f.reset();
    Clock::setNowForTesting(std::nullopt);
}

qint64 TestFrmFormulaHistory::recordDye(const QString& day, double pay, const FormulaLines& formula)
{
    // Starts from the row the recording code prepares for this customer, then makes it a paid 시술
    // on the given day, paid in cash.
    QVariantMap row
        = VisitRecording::PrepareVisitRow(m_f->customer(), 2, QStringLiteral("전체 염색"), false).row;
    row.insert(QVariantMap{{"Gjong", "시술"}, {"GDate", day}, {"Pay", pay}, {"paygubun", "현금"}});
    const Result<qint64> no = VisitRecording(m_f->data.db()).recordVisit(row, m_f->customerNo, formula);
    // A failure yields -1, so a test using that number finds no visit instead of stopping here.
    return no.ok() ? *no : -1;
}

std::unique_ptr<TFrmFormulaHistory> TestFrmFormulaHistory::openWindow()
{
    auto window = std::make_unique<TFrmFormulaHistory>(m_f->dm, m_f->customerNo, m_f->data.home().path());
    window->show();
    // A failed wait only warns. The test goes on, and a later focus or key check reports the
    // failure.
    if (!QTest::qWaitForWindowActive(window.get()))
        qWarning("the window did not become active");
    return window;
}

// The visits are written with their formulas, numbers as stored.
void TestFrmFormulaHistory::exportCarriesTheFormulaColumn()
{
    auto window = openWindow();
    // Both visits from init are listed.
    QCOMPARE(window->visits()->rowCount(), 2);
    const QString file = m_f->data.home().filePath("visits.txt");
    QVERIFY(GridExport::write(ExportSource(*window->grid()->model()), file, ExportKind::Text).ok());
    // The text export ends rows with CRLF. Empty pieces are dropped, so a missing row makes
    // lines.value(n) an empty string and the comparison fails plainly.
    const QStringList lines = QString::fromUtf8(m_f->data.home().readFile("visits.txt"))
                                  .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.value(0), QStringLiteral("시술일\t구분\t시술명\t디자이너\t입금금액\t염색 처방"));
    // Newest visit first. Its formula cell is empty, which leaves a trailing tab.
    QCOMPARE(lines.value(1), QStringLiteral("2026-12-01\t염색\t전체 염색\t김수진\t70000\t"));
    // 50000.5 comes out exactly as stored, and the whole formula is summarized in one cell.
    QCOMPARE(lines.value(2),
             QStringLiteral("2026-11-02\t염색\t전체 염색\t김수진\t50000.5\t웰라 7/0 30g, 웰록손 6%, 35분"));
}

// Enter on a visit without a formula opens it; F6 carries the last one over
// and "확인" stores it for that visit alone.
void TestFrmFormulaHistory::enterStoresAFormulaForAStoredVisit()
{
    auto window = openWindow();
    // Row 0 is the newer visit of 2026-12-01, which has no formula.
    QCOMPARE(window->grid()->currentIndex().row(), 0);
    onNextDialog<TFrmFormula>([](TFrmFormula* dialog) {
        // Offscreen, a dialog opened over a list window is not made active by itself.
        dialog->activateWindow();
        // Waits until the dialog is active so the keys below reach it.
        QTRY_COMPARE(QApplication::activeWindow(), dialog);
        // F6 fills in the last formula and F9 confirms it.
        Keyboard::press(dialog, Qt::Key_F6);
        Keyboard::press(dialog, Qt::Key_F9);
    });
    Keyboard::press(window.get(), Qt::Key_Return);
    // The newer visit now holds exactly the older visit's formula.
    QCOMPARE(*HairFormulas(m_f->data.db()).ofVisit(m_without), FormulaLines({earlier}));
    // Column 5 is the 염색 처방 column, refreshed in the window that is still open.
    QCOMPARE(window->visits()->data(window->visits()->index(0, 5)).toString(),
             FormulaEntry::summaryOf(earlier));
    // One row for each visit's single-line formula, so nothing else was written.
    QCOMPARE(m_f->count("Formula"), 2);
}

void TestFrmFormulaHistory::photoAddedByKeyboardAlone()
{
    // A real 40x30 JPEG on disk for the dialog's file field.
    QVERIFY(m_f->data.home().writeFile("after.jpg", encodedPicture(QSize(40, 30), "JPG")));
    const QString source = m_f->data.home().filePath("after.jpg");
    auto window = openWindow();
    // The list starts empty, so the count after Insert shows exactly one added photo.
    QCOMPARE(window->photoList()->count(), 0);
    onNextDialog<TFrmPhotoAdd>([source](TFrmPhotoAdd* dialog) {
        dialog->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), dialog);
        QCOMPARE(dialog->dayEdit()->date(), QDate(2026, 12, 1)); // the selected visit's day
        QCOMPARE(Keyboard::focusOf(dialog), dialog->dayEdit());
        // Enter walks day, kind, file and OK in that order, with each stop checked.
        Keyboard::press(dialog, Qt::Key_Return);
        QVERIFY(Keyboard::focusIn(dialog, dialog->kindList()));
        // The kind defaults to 시술후 and is kept.
        QCOMPARE(dialog->kindList()->currentText(), QStringLiteral("시술후"));
        Keyboard::press(dialog, Qt::Key_Return);
        QCOMPARE(Keyboard::focusOf(dialog), dialog->fileEdit());
        Keyboard::type(dialog, source);
        Keyboard::press(dialog, Qt::Key_Return);
        QCOMPARE(Keyboard::focusOf(dialog), dialog->okButton());
        Keyboard::press(dialog, Qt::Key_Return);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    });
    // Insert opens TFrmPhotoAdd for the current visit; the handler queued above runs while it is
    // open.
    Keyboard::press(window.get(), Qt::Key_Insert);
    // The stored row ties the photo to the newer visit, and the file name is built from the
    // customer number and the day.
    QCOMPARE(
        rowsAsText(m_f->data.db(), "SELECT Gono, InoutNo, GDate, Kind, FileName FROM GoPhoto"),
        QStringList({QStringLiteral("00001|%1|2026-12-01|시술후|00001_20261201_a_1.jpg").arg(m_without)}));
    QCOMPARE(window->photoList()->count(), 1);
    QCOMPARE(window->photoList()->item(0)->text(), QStringLiteral("2026-12-01 시술후"));
    // A thumbnail was loaded from the copied file.
    QVERIFY(!window->photoList()->item(0)->icon().isNull());
}

void TestFrmFormulaHistory::deleteRemovesADatedPhotoOnly()
{
    // Giving the customer a main image adds it to the list as a second entry, ahead of the dated
    // photo.
    QVERIFY(
        m_f->store.update(TableCatalogue::get("GoMast"), "No", m_f->customerNo, {{"Imgpath", "00001.jpg"}})
            .ok());
    // A dated 시술전 photo tied to the newer visit.
    const Result<qint64> photo
        = CustomerPhotos(m_f->data.db())
              .addImage({"00001", m_without, QDate(2026, 12, 1), "시술전"}, plainPicture(QSize(20, 20)));
    QVERIFY(photo.ok());
    auto window = openWindow();
    QListWidget* photos = window->photoList();
    QCOMPARE(photos->count(), 2);
    photos->setFocus();
    photos->setCurrentRow(0); // the main photo stays
    Keyboard::press(window.get(), Qt::Key_Delete);
    // On the main photo, Delete only shows this message, and the count stays at 2.
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("대표 사진은 고객 카드의 \"삭제\"로 지웁니다."));
    QCOMPARE(photos->count(), 2);
    // Right moves the selection to the dated photo.
    Keyboard::press(window.get(), Qt::Key_Right);
    // Answers yes to the delete question.
    m_dialogs->setNextAnswer(true);
    Keyboard::press(window.get(), Qt::Key_Delete);
    QCOMPARE(photos->count(), 1);
    QCOMPARE(m_f->count("GoPhoto"), 0);
    // Its file is gone from the photo folder set in init.
    QVERIFY(!QFileInfo::exists(m_f->data.home().path() + "Images/00001_20261201_b_1.jpg"));
    // Both visits remain; only the photo was removed.
    QCOMPARE(m_f->count("Inout"), 2);
}

QTEST_MAIN(TestFrmFormulaHistory)
#include "TestFrmFormulaHistory.moc"
