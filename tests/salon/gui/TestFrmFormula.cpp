/*
 * Drives the formula dialog and its neighbours by keyboard alone. In the visit dialog, F7 opens
 * the formula; in the formula grid, F6 copies the customer's last formula, Insert, Delete and Down
 * manage lines, and F9 accepts. A separate dialog marks which categories take a formula. init
 * fixes the clock at 2026-12-15 16:42, builds a fresh SalonFixture and installs scripted message
 * boxes before each case, and cleanup drops the fixture and releases the clock. Modal dialogs are
 * answered through onNextDialog callbacks, and stored results are read back as text from the
 * Formula table.
 */
#include "common/Clock.h"
#include "salon/ColourCategories.h"
#include "salon/CounterOperation.h"
#include "salon/HairFormulas.h"
#include "salon/SalonFixture.h"
#include "salon/gui/FormulaGrid.h"
#include "salon/gui/TFrmColourCategories.h"
#include "salon/gui/TFrmFormula.h"
#include "salon/gui/TFrmSisul.h"
#include "support/TableText.h"
#include "support/gui/Keyboard.h"
#include "support/gui/ModalDialogs.h"
#include "support/gui/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QtTest>

namespace {

// A formula line used as the customer's stored formula or as a dialog's starting line. Its cells
// are product, shade, grams, developer, developer percent, minutes and note, the order of the
// Formula columns read below.
const FormulaLine earlier{"웰라 콜레스톤", "7/0", 30, "웰록손", 6, 35, "뿌리 먼저"};

// Types a cell's text: Latin text starts the cell by itself, Hangul after F2
// opens it (as an input method's first key would); `end` ends the cell.
void typeCell(QWidget* window, const QString& text, Qt::Key end = Qt::Key_Return)
{
    // 0x80 splits ASCII from everything else, so any non-ASCII first letter takes the F2 route.
    if (!text.isEmpty() && text.at(0).unicode() >= 0x80) {
        Keyboard::press(window, Qt::Key_F2);
        Keyboard::type(window, text);
    } else if (!text.isEmpty()) {
        // The first key opens the cell; the others go to the cell's editor.
        Keyboard::type(window, text.left(1));
        Keyboard::type(window, text.mid(1));
    }
    Keyboard::press(window, end);
}

// Enter after each cell, `end` after the last (Down adds the next line).
void typeLine(QWidget* window, const QStringList& cells, Qt::Key end = Qt::Key_Return)
{
    for (int i = 0; i < cells.size(); ++i)
        typeCell(window, cells.at(i), i == cells.size() - 1 ? end : Qt::Key_Return);
}

} // namespace

class TestFrmFormula : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void formulaKeyOnlyForColourCategories_data();
    void formulaKeyOnlyForColourCategories();
    void enterAloneWalksToOk();
    void formulaTypedByKeyboardIsStoredWithTheVisit();
    void lastFormulaFillsTheLinesInOneKey();
    void noLastFormulaIsToldInKorean();
    void insertAndDeleteLines();
    void wrongNumberKeepsTheDialogOpen();
    void colourCategoriesMarkedByKeyboard();

private:
    std::unique_ptr<TFrmSisul> openVisit(int category);
    std::unique_ptr<TFrmFormula> openFormula(const FormulaLines& lines = {});

    std::unique_ptr<SalonFixture> m_f;
    ScriptedDialogs* m_dialogs = nullptr;
};

void TestFrmFormula::init()
{
    // This fixed date is the GDate the stored formula lines show.
    Clock::setNowForTesting(QDateTime(QDate(2026, 12, 15), QTime(16, 42)));
    m_f = std::make_unique<SalonFixture>();
    m_dialogs = ScriptedDialogs::install();
    CounterOperation::reset();
}

void TestFrmFormula::cleanup()
{
    // The fixture is dropped after each case, so every case starts from fresh data.
    m_f.reset();
    Clock::setNowForTesting(std::nullopt);
}

std::unique_ptr<TFrmSisul> TestFrmFormula::openVisit(int category)
{
    // Every visit opens with the item 전체 and without the 기타 flag; only the category varies.
    const PreparedVisit visit
        = VisitRecording::PrepareVisitRow(m_f->customer(), category, QStringLiteral("전체"), false);
    auto dialog = std::make_unique<TFrmSisul>(m_f->dm, visit, m_f->customerNo);
    dialog->show();
    if (!QTest::qWaitForWindowActive(dialog.get()))
        qWarning("the dialog did not become active");
    return dialog;
}

std::unique_ptr<TFrmFormula> TestFrmFormula::openFormula(const FormulaLines& lines)
{
    // The formula dialog is opened for 00001, the fixture customer's Gono, with the given starting
    // lines.
    auto dialog = std::make_unique<TFrmFormula>(m_f->dm, QStringLiteral("00001"), lines);
    dialog->show();
    if (!QTest::qWaitForWindowActive(dialog.get()))
        qWarning("the dialog did not become active");
    return dialog;
}

// Category 2 has the formula key with no mark. Other categories have it only while marked in
// ColourCategories, so 코팅 gains it when 4 is marked and 컷트 does not.
void TestFrmFormula::formulaKeyOnlyForColourCategories_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QList<int>>("marked");
    QTest::addColumn<bool>("hasKey");
    QTest::newRow("염색 always") << 2 << QList<int>{} << true;
    QTest::newRow("퍼머 unmarked") << 7 << QList<int>{} << false;
    QTest::newRow("코팅 marked in the setup") << 4 << QList<int>{4} << true;
    QTest::newRow("컷트 while 코팅 is marked") << 1 << QList<int>{4} << false;
}

void TestFrmFormula::formulaKeyOnlyForColourCategories()
{
    QFETCH(int, category);
    QFETCH(QList<int>, marked);
    QFETCH(bool, hasKey);
    QVERIFY(ColourCategories(m_f->data.db()).mark(marked).ok());
    auto dialog = openVisit(category);
    QCOMPARE(dialog->formulaButton() != nullptr, hasKey);
    // The shortcut is checked apart from the button, so neither may exist without the other.
    bool keyBound = false;
    for (const QShortcut* key : dialog->findChildren<QShortcut*>())
        keyBound = keyBound || key->key() == TFrmSisul::formulaKey();
    QCOMPARE(keyBound, hasKey);
    if (hasKey) {
        QVERIFY(dialog->formulaButton()->text().contains(QStringLiteral("F7")));
        // NoFocus keeps the button out of the focus chain, so Enter and Tab never stop on it and
        // F7 is its keyboard route.
        QCOMPARE(dialog->formulaButton()->focusPolicy(), Qt::NoFocus);
    }
}

void TestFrmFormula::enterAloneWalksToOk()
{
    auto dialog = openFormula();
    QCOMPARE(Keyboard::focusOf(dialog.get()), dialog->grid());
    QStringList passed;
    // Enter alone walks cell by cell through the one empty line and then to OK, within 20 presses.
    QVERIFY(Keyboard::enterUntil(dialog.get(), dialog->okButton(), 20, &passed));
    QCOMPARE(passed.size(), int(FormulaEntry::ColumnCount)); // the cells of the line, one by one
    Keyboard::press(dialog.get(), Qt::Key_Return);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    // An untouched line is not returned, so accepting at once gives no lines.
    QVERIFY(dialog->lines().isEmpty());
}

// F7 in "시술" opens the formula; its lines are stored with the visit when
// "확인" stores it.
void TestFrmFormula::formulaTypedByKeyboardIsStoredWithTheVisit()
{
    auto visit = openVisit(2);
    QWidget* before = Keyboard::focusOf(visit.get());
    // The callback runs when F7 opens the formula dialog modally over the visit. The Down that
    // ends the first line adds the second.
    onNextDialog<TFrmFormula>([](TFrmFormula* dialog) {
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        typeLine(dialog, {"웰라 콜레스톤", "7/0", "30", "웰록손", "6", "35", "뿌리 먼저"}, Qt::Key_Down);
        QCOMPARE(dialog->grid()->rowCount(), 2);
        // The second line leaves the developer blank and stops before the note.
        typeLine(dialog, {"Wella", "8/1", "15.5", "", "3", "20"});
        QVERIFY(Keyboard::enterUntil(dialog, dialog->okButton(), 3));
        Keyboard::press(dialog, Qt::Key_Return);
    });
    Keyboard::press(visit.get(), Qt::Key_F7);
    // Waits until the formula dialog has closed and nothing but the visit is modal.
    QTRY_VERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == visit.get());
    QCOMPARE(visit->formula().size(), 2);
    // The visit shows a summary of the kept lines, with shade and grams written as 7/0 30g.
    QVERIFY(visit->findChild<QLabel*>("lblFormula")->text().contains(QStringLiteral("7/0 30g")));
    // Focus returns to the widget that had it before F7.
    QCOMPARE(Keyboard::focusOf(visit.get()), before);

    QVERIFY(Keyboard::enterUntil(visit.get(), visit->amountEdit(), 5));
    Keyboard::type(visit.get(), "80000");
    QVERIFY(Keyboard::enterUntil(visit.get(), visit->okButton(), 10));
    Keyboard::press(visit.get(), Qt::Key_Return);
    QCOMPARE(visit->result(), int(QDialog::Accepted));
    // Both lines are stored under the visit's stored number with the clock's date, numbered from
    // 1. The 15.5 grams keep their fraction, and the blank developer and note stay empty.
    QCOMPARE(
        rowsAsText(m_f->data.db(),
                   "SELECT InoutNo, Gono, GDate, LineNo, Product, Shade, Grams, Developer, "
                   "DevPct, Minutes, Note FROM Formula ORDER BY LineNo"),
        QStringList(
            {QStringLiteral("%1|00001|2026-12-15|1|웰라 콜레스톤|7/0|30|웰록손|6|35|뿌리 먼저")
                 .arg(visit->storedVisitNo()),
             QStringLiteral("%1|00001|2026-12-15|2|Wella|8/1|15.5||3|20|").arg(visit->storedVisitNo())}));
}

// A visit on 2026-11-02 is stored with the earlier line as its formula, so F6 in a fresh dialog
// has something to copy.
void TestFrmFormula::lastFormulaFillsTheLinesInOneKey()
{
    const QVariantMap customer = m_f->customer();
    QVariantMap row = VisitRecording::PrepareVisitRow(customer, 2, QStringLiteral("전체"), false).row;
    row.insert(
        QVariantMap{{"Gjong", "시술"}, {"GDate", "2026-11-02"}, {"Pay", 50000.0}, {"paygubun", "현금"}});
    QVERIFY(VisitRecording(m_f->data.db()).recordVisit(row, m_f->customerNo, {earlier}).ok());

    auto dialog = openFormula();
    Keyboard::press(dialog.get(), Qt::Key_F6);
    // One F6 fills the grid and leaves focus in it; F9 then accepts with that same line.
    QCOMPARE(dialog->grid()->typed(), QList<QStringList>({FormulaEntry::cellsOf(earlier)}));
    QCOMPARE(Keyboard::focusOf(dialog.get()), dialog->grid());
    Keyboard::press(dialog.get(), Qt::Key_F9);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(dialog->lines(), FormulaLines({earlier}));
}

void TestFrmFormula::noLastFormulaIsToldInKorean()
{
    // The fixture has no stored formula, so F6 only shows the message and keeps the dialog's
    // starting line.
    auto dialog = openFormula({earlier});
    Keyboard::press(dialog.get(), Qt::Key_F6);
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("이 고객의 지난 처방이 없습니다."));
    QCOMPARE(dialog->grid()->typed(), QList<QStringList>({FormulaEntry::cellsOf(earlier)}));
}

void TestFrmFormula::insertAndDeleteLines()
{
    auto dialog = openFormula({earlier});
    FormulaGrid* grid = dialog->grid();
    // Insert adds a line below the current one and moves to it.
    Keyboard::press(dialog.get(), Qt::Key_Insert);
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(grid->currentRow(), 1);
    typeCell(dialog.get(), "Goldwell");
    // Down below the last line adds one more.
    Keyboard::press(dialog.get(), Qt::Key_Down);
    QCOMPARE(grid->rowCount(), 3);
    Keyboard::press(dialog.get(), Qt::Key_Up);
    Keyboard::press(dialog.get(), Qt::Key_Up);
    QCOMPARE(grid->currentRow(), 0);
    // Delete on the first line removes the earlier line, so Goldwell moves to row 0.
    Keyboard::press(dialog.get(), Qt::Key_Delete);
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(grid->typed().first().first(), QStringLiteral("Goldwell"));
    Keyboard::press(dialog.get(), Qt::Key_F9);
    // The blank third line is dropped. Goldwell's untyped numbers come back as 0 and its texts as
    // empty.
    QCOMPARE(dialog->lines(), FormulaLines({FormulaLine{"Goldwell", {}, 0, {}, 0, 0, {}}}));
}

void TestFrmFormula::wrongNumberKeepsTheDialogOpen()
{
    auto dialog = openFormula();
    // The grams cell holds a capital O, not a zero.
    typeLine(dialog.get(), {"Wella", "7/0", "3O"});
    Keyboard::press(dialog.get(), Qt::Key_F9);
    QVERIFY(dialog->isVisible());
    QVERIFY(m_dialogs->lastText().startsWith(QStringLiteral("1번째 줄 그램")));
    QCOMPARE(dialog->grid()->currentColumn(), int(FormulaEntry::Grams));
    QCOMPARE(Keyboard::focusOf(dialog.get()), dialog->grid());
}

// "염색 처방 구분": Space marks the focused category, Enter walks to "확인".
void TestFrmFormula::colourCategoriesMarkedByKeyboard()
{
    // Category 4 is marked beforehand. Category 2 shows checked and disabled, since 염색 always
    // takes the formula key.
    QVERIFY(ColourCategories(m_f->data.db()).mark({4}).ok());
    TFrmColourCategories dialog(m_f->dm);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QVERIFY(dialog.box(4)->isChecked());
    QVERIFY(dialog.box(2)->isChecked() && !dialog.box(2)->isEnabled());
    QCOMPARE(Keyboard::focusOf(&dialog), dialog.box(1));
    // Space marks box 1, which has focus first.
    Keyboard::press(&dialog, Qt::Key_Space);
    QStringList passed;
    QVERIFY(Keyboard::enterUntil(&dialog, dialog.box(4), 5, &passed));
    QCOMPARE(passed, QStringList({"chkCategory1", "chkCategory3"})); // 염색 needs no mark
    // Space on box 4 clears the mark set beforehand.
    Keyboard::press(&dialog, Qt::Key_Space);
    QVERIFY(Keyboard::enterUntil(&dialog, dialog.okButton(), 10));
    Keyboard::press(&dialog, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The stored list gains 1 and loses 4, and it also lists 2, matching that box's fixed check.
    QCOMPARE(*ColourCategories(m_f->data.db()).all(), QList<int>({1, 2}));
}

QTEST_MAIN(TestFrmFormula)
#include "TestFrmFormula.moc"
