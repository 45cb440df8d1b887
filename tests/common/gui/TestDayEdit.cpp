/*
 * Tests DayEdit inside a small dialog with a name field, a required day that starts at 2026-12-15,
 * and a birthday that may stay empty. The tests drive the keyboard through the Keyboard helpers.
 * They check that typed dates are read in several spellings, that an invalid or incomplete date is
 * refused with the text kept and the focus held, that entering the day from above or below selects
 * the whole date, and that an empty day is refused while an empty birthday is accepted.
 * ScriptedDialogs records the messages the code under test would show, and the tests read them
 * back through shown() and lastText().
 */
#include "common/gui/ButtonRow.h"
#include "common/gui/DayEdit.h"
#include "common/gui/DialogKeys.h"
#include "support/gui/Keyboard.h"
#include "support/gui/ScriptedDialogs.h"

#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// A name, a day that must be given, a birthday that may stay empty.
class DayDialog : public QDialog
{
public:
    DayDialog()
    {
        auto* form = new QFormLayout;
        name = new QLineEdit(this);
        // The starting date is what focusFromAnySideSelectsTheWholeDate expects to find selected
        // when the focus enters this field.
        day = new DayEdit(this, QDate(2026, 12, 15));
        birthday = new DayEdit(this);
        // Only the birthday may be empty, so in emptyOnlyWhereAllowed F9 on a blank birthday
        // confirms, while clearing the day is refused.
        birthday->setEmptyAllowed(true);
        form->addRow(QStringLiteral("이름"), name);
        form->addRow(QStringLiteral("날짜"), day);
        form->addRow(QStringLiteral("생일"), birthday);
        // emptyOnlyWhereAllowed clicks a child named btnOk and expects it to reach this row's
        // confirm handler.
        const ButtonRow buttons = ButtonRow::below(this, form);
        connect(buttons.confirm, &QPushButton::clicked, this, [this] {
            // The dialog closes only when every DayEdit under it passes; a refused field leaves
            // the dialog open with the focus on that field.
            if (DayEdit::checkAll(this))
                accept();
        });
        // Installs the dialog keys that TestDialogKeys covers: Enter and the arrows move the
        // focus, F9 confirms and Esc cancels.
        DialogKeys::install(this);
        // Starting on the name means one Return puts the focus on the day, which typedDates relies
        // on before it types.
        name->setFocus();
    }

    QLineEdit* name;
    DayEdit* day;
    DayEdit* birthday;
};

class TestDayEdit : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before each test function and before each data row, so every row gets its
    // own ScriptedDialogs.
    void init() { m_dialogs = ScriptedDialogs::install(); }
    void typedDates_data();
    void typedDates();
    void focusFromAnySideSelectsTheWholeDate_data();
    void focusFromAnySideSelectsTheWholeDate();
    void emptyOnlyWhereAllowed();

private:
    // The Keyboard helpers act on the focused widget, and the focus only settles once the window
    // is active.
    static void open(DayDialog& dialog)
    {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
    }

    ScriptedDialogs* m_dialogs = nullptr;
};

void TestDayEdit::typedDates_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("date"); // invalid: refused
    QTest::addColumn<QString>("shown");
    QTest::newRow("with separators") << "2026-11-05" << QDate(2026, 11, 5) << "2026-11-05";
    QTest::newRow("without separators") << "20261105" << QDate(2026, 11, 5) << "2026-11-05";
    QTest::newRow("dots") << "2026.11.05" << QDate(2026, 11, 5) << "2026-11-05";
    QTest::newRow("leap day") << "20240229" << QDate(2024, 2, 29) << "2024-02-29";
    QTest::newRow("no such day") << "2026-02-31" << QDate() << "2026-02-31";
    QTest::newRow("no leap day") << "20250229" << QDate() << "2025-02-29";
    QTest::newRow("month 13") << "20261301" << QDate() << "2026-13-01";
    // Missing digits show as blanks after the separators the field keeps: six digits fill the year
    // and month, and the day stays as two spaces.
    QTest::newRow("incomplete") << "202611" << QDate() << "2026-11-  ";
    // A one-digit day is left as the digit plus a blank and refused; it is not read as 05.
    QTest::newRow("single-digit day") << "2026-11-5" << QDate() << "2026-11-5 ";
}

// Typed into the focused day as a keyboard does, then Enter.
void TestDayEdit::typedDates()
{
    QFETCH(QString, typed);
    QFETCH(QDate, date);
    QFETCH(QString, shown);
    DayDialog dialog;
    open(dialog);
    // Return moves from the name to the day, as the next check confirms.
    Keyboard::press(&dialog, Qt::Key_Return);
    QCOMPARE(Keyboard::focusOf(&dialog), dialog.day);
    Keyboard::type(&dialog, typed);
    Keyboard::press(&dialog, Qt::Key_Return);
    QCOMPARE(dialog.day->displayText(), shown);
    QCOMPARE(dialog.day->date(), date);
    if (date.isValid()) {
        QVERIFY(m_dialogs->shown().isEmpty());
        // An accepted date lets Enter move on to the next field and shows no message.
        QCOMPARE(Keyboard::focusOf(&dialog), dialog.birthday);
        return;
    }
    // Refused with the text kept, whichever key tries to leave.
    QCOMPARE(m_dialogs->lastText(), DayEdit::refusalMessage(shown));
    // Each key that would leave the field, F9 included, must be refused and keep the focus on the
    // day.
    for (const auto& [key, modifiers] :
         {std::pair(Qt::Key_Down, Qt::NoModifier), std::pair(Qt::Key_Up, Qt::NoModifier),
          std::pair(Qt::Key_Tab, Qt::NoModifier), std::pair(Qt::Key_Tab, Qt::ShiftModifier),
          std::pair(Qt::Key_F9, Qt::NoModifier)}) {
        Keyboard::press(&dialog, key, modifiers);
        QCOMPARE(Keyboard::focusOf(&dialog), dialog.day);
    }
    // Six messages: one for the Enter that first refused the date, and one more for each of the
    // five keys tried after it.
    QCOMPARE(m_dialogs->shown().size(), 6);
    QCOMPARE(dialog.day->displayText(), shown);
    // F9 was refused as well, so the dialog is still open.
    QVERIFY(dialog.isVisible());
}

void TestDayEdit::focusFromAnySideSelectsTheWholeDate_data()
{
    // fromBelow chooses the field the focus starts in: the birthday for keys that move backwards,
    // the name for keys that move forwards.
    QTest::addColumn<bool>("fromBelow");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Enter") << false << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("Tab") << false << int(Qt::Key_Tab) << int(Qt::NoModifier);
    QTest::newRow("Shift+Tab") << true << int(Qt::Key_Tab) << int(Qt::ShiftModifier);
    QTest::newRow("Up") << true << int(Qt::Key_Up) << int(Qt::NoModifier);
}

void TestDayEdit::focusFromAnySideSelectsTheWholeDate()
{
    QFETCH(bool, fromBelow);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    DayDialog dialog;
    open(dialog);
    (fromBelow ? static_cast<QWidget*>(dialog.birthday) : dialog.name)->setFocus();
    Keyboard::press(&dialog, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(Keyboard::focusOf(&dialog), dialog.day);
    QCOMPARE(dialog.day->selectedText(), QStringLiteral("2026-12-15"));
    // Because the whole date is selected, typing replaces it rather than inserting.
    Keyboard::type(&dialog, "20261115");
    QCOMPARE(dialog.day->date(), QDate(2026, 11, 15));

    // Typed behind a whole date, digits start a new one.
    dialog.day->end(false);
    // With the cursor placed after the complete date and nothing selected, the eight digits still
    // yield 2027-01-02 and do not add to the old text.
    Keyboard::type(&dialog, "20270102");
    QCOMPARE(dialog.day->date(), QDate(2027, 1, 2));
}

void TestDayEdit::emptyOnlyWhereAllowed()
{
    DayDialog dialog;
    open(dialog);
    dialog.birthday->setFocus();
    // The day still holds its valid start date and the birthday is empty but allowed, so F9
    // confirms without a message.
    Keyboard::press(&dialog, Qt::Key_F9);
    QVERIFY(m_dialogs->shown().isEmpty());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    DayDialog other;
    open(other);
    // The day does not allow empty, so confirming has to refuse it.
    other.day->clear();
    other.findChild<QPushButton*>("btnOk")->click();
    // The refusal text is built from whatever the cleared day displays, so the test does not
    // depend on how the blank mask looks.
    QCOMPARE(m_dialogs->lastText(), DayEdit::refusalMessage(other.day->displayText()));
    QCOMPARE(Keyboard::focusOf(&other), other.day);
    QVERIFY(other.isVisible());
}

QTEST_MAIN(TestDayEdit)
#include "TestDayEdit.moc"
