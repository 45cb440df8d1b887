/*
 * Tests DialogKeys on KeysDialog, which holds one of each kind of field used by the entry dialogs,
 * in focus order, ending with confirm and cancel buttons. Each test drives keys through the
 * Keyboard helpers. The tests check that Enter walks forwards through every field to the confirm
 * button, and that Up and Down move the focus except inside lists and memos. They also check that
 * a field marked with keepEnter handles Enter itself, that Enter on a focused button presses it,
 * that F9 confirms and Esc cancels, that keys sent to other windows are ignored, and that a
 * subtree marked with keepKeys keeps Enter and the arrows but not Esc.
 */
#include "common/gui/DialogKeys.h"
#include "common/gui/TNumIntEdit.h"
#include "support/gui/Keyboard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

// One dialog with every kind of field the entry dialogs use, in order.
class KeysDialog : public QDialog
{
public:
    KeysDialog()
    {
        // The layout belongs to the dialog, so dialog.layout() returns this form, and
        // aKeyKeeperGetsEnterAndArrowsButNotEsc adds its page to it.
        auto* form = new QFormLayout(this);
        name = add<QLineEdit>(form, "name");
        editableList = add<QComboBox>(form, "editableList");
        editableList->setEditable(true);
        editableList->addItems({"현금", "카드", "기타"});
        plainList = add<QComboBox>(form, "plainList");
        plainList->addItems({"실버", "골드", "VIP"});
        date = add<QDateEdit>(form, "date");
        date->setDate(QDate(2026, 12, 15));
        datePopup = add<QDateEdit>(form, "datePopup");
        datePopup->setCalendarPopup(true);
        spin = add<QSpinBox>(form, "spin");
        number = add<TNumIntEdit>(form, "number");
        check = add<QCheckBox>(form, "check");
        lookup = add<QLineEdit>(form, "lookup");
        // After keepEnter, Enter in the lookup reaches its own returnPressed handler instead of
        // moving the focus. The handler moves on only when the text is "next".
        DialogKeys::keepEnter(lookup);
        QObject::connect(lookup, &QLineEdit::returnPressed, this, [this] {
            // Counts how many times the lookup handled Enter; enterLeavesEveryKindOfField expects
            // exactly one.
            ++lookups;
            if (lookup->text() == QLatin1String("next"))
                DialogKeys::focusNext(lookup);
        });
        memo = add<QPlainTextEdit>(form, "memo");
        ok = add<QPushButton>(form, "ok");
        // Auto-default off stops QDialog from making this button a default that Enter would press
        // from any field; Enter on the focused button is still expected to press it.
        ok->setAutoDefault(false);
        cancel = add<QPushButton>(form, "cancel");
        cancel->setAutoDefault(false);
        connect(ok, &QPushButton::clicked, this, [this] {
            // Counts confirms, so the tests can tell that F9 went through this button and that
            // keys from other windows did not.
            ++confirmations;
            accept();
        });
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        // Passes the confirm button so that F9 presses it; f9ConfirmsAndEscCancels checks this
        // through confirmations.
        DialogKeys::install(this, ok);
        name->setFocus();
    }

    // Creates a W owned by the dialog and uses the object name both as the label and as the name
    // the tests look it up by.
    template <typename W> W* add(QFormLayout* form, const char* objectName)
    {
        auto* widget = new W(this);
        widget->setObjectName(QLatin1String(objectName));
        form->addRow(QLatin1String(objectName), widget);
        return widget;
    }

    QLineEdit* name;
    QComboBox* editableList;
    QComboBox* plainList;
    QDateEdit* date;
    QDateEdit* datePopup;
    QSpinBox* spin;
    TNumIntEdit* number;
    QCheckBox* check;
    QLineEdit* lookup;
    QPlainTextEdit* memo;
    QPushButton* ok;
    QPushButton* cancel;
    int lookups = 0;
    int confirmations = 0;
};

class TestDialogKeys : public QObject
{
    Q_OBJECT

private slots:
    void enterLeavesEveryKindOfField();
    void upAndDownMoveExceptInListsAndMemos();
    void lookupFieldHandlesItsOwnEnter();
    void enterOnAFocusedButtonPressesIt_data();
    void enterOnAFocusedButtonPressesIt();
    void f9ConfirmsAndEscCancels();
    void keysForOtherWindowsAreLeftAlone();
    void aKeyKeeperGetsEnterAndArrowsButNotEsc();
};

void TestDialogKeys::enterLeavesEveryKindOfField()
{
    KeysDialog dialog;
    dialog.show();
    // Without "next", the lookup's handler would keep the focus, and the Enter walk would stop
    // before the memo.
    dialog.lookup->setText(QStringLiteral("next"));
    QStringList visited;
    // Presses Enter until the focus reaches the confirm button, at most 20 times, and collects the
    // name of each field it passes through.
    QVERIFY(Keyboard::enterUntil(&dialog, dialog.ok, 20, &visited));
    // The line edits inside lists, date edits and spin boxes count as their control.
    const QStringList expected{"name", "editableList", "plainList", "date",   "datePopup",
                               "spin", "number",       "check",     "lookup", "memo"};
    QCOMPARE(visited.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QWidget* control = dialog.findChild<QWidget*>(expected.at(i));
        // A visited entry matches its expected control when it has the same name, is a child of
        // that control, or is the bare name QLineEdit.
        QVERIFY2(visited.at(i) == expected.at(i) || control->findChild<QWidget*>(visited.at(i))
                     || visited.at(i) == QLatin1String("QLineEdit"),
                 qPrintable(visited.join(QLatin1Char(','))));
    }
    // Exactly one Enter reached the lookup's handler during the walk.
    QCOMPARE(dialog.lookups, 1);
    // Passing through the editable list with Enter must not change its choice.
    QCOMPARE(dialog.editableList->currentIndex(), 0);
}

void TestDialogKeys::upAndDownMoveExceptInListsAndMemos()
{
    KeysDialog dialog;
    dialog.show();
    // The first Down moves from the name into the editable list.
    Keyboard::press(&dialog, Qt::Key_Down);
    QVERIFY(Keyboard::focusIn(&dialog, dialog.editableList));
    Keyboard::press(&dialog, Qt::Key_Down);
    QCOMPARE(dialog.editableList->currentIndex(), 1); // the list chose, the focus stayed
    QVERIFY(Keyboard::focusIn(&dialog, dialog.editableList));
    Keyboard::press(&dialog, Qt::Key_Return);
    QCOMPARE(Keyboard::focusOf(&dialog), dialog.plainList);
    // On the plain list too, Down picks the next item rather than moving the focus.
    Keyboard::press(&dialog, Qt::Key_Down);
    QCOMPARE(dialog.plainList->currentIndex(), 1);
    Keyboard::press(&dialog, Qt::Key_Return);
    const QDate before = dialog.date->date();
    Keyboard::press(&dialog, Qt::Key_Down); // moves on rather than stepping the date
    QCOMPARE(dialog.date->date(), before);
    QVERIFY(Keyboard::focusIn(&dialog, dialog.datePopup));
    // Up moves back from the popup date edit to the plain date edit, again without stepping a
    // date.
    Keyboard::press(&dialog, Qt::Key_Up);
    QVERIFY(Keyboard::focusIn(&dialog, dialog.date));

    dialog.memo->setFocus();
    Keyboard::type(&dialog, "a");
    // Shift+Return breaks the line inside the memo instead of leaving it.
    Keyboard::press(&dialog, Qt::Key_Return, Qt::ShiftModifier);
    Keyboard::type(&dialog, "b");
    Keyboard::press(&dialog, Qt::Key_Up);
    QCOMPARE(Keyboard::focusOf(&dialog), dialog.memo);
    QCOMPARE(dialog.memo->toPlainText(), QStringLiteral("a\nb"));
    // A plain Return still leaves the memo; the next field is the confirm button.
    Keyboard::press(&dialog, Qt::Key_Return);
    QCOMPARE(Keyboard::focusOf(&dialog), dialog.ok);
}

void TestDialogKeys::lookupFieldHandlesItsOwnEnter()
{
    KeysDialog dialog;
    dialog.show();
    dialog.lookup->setFocus();
    Keyboard::type(&dialog, QStringLiteral("역삼동"));
    Keyboard::press(&dialog, Qt::Key_Return);
    QCOMPARE(dialog.lookups, 1);
    // The text is not "next", so the handler keeps the focus and the dialog stays open.
    QCOMPARE(Keyboard::focusOf(&dialog), dialog.lookup); // the lookup decides where to go
    QVERIFY(dialog.isVisible());
}

void TestDialogKeys::enterOnAFocusedButtonPressesIt_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    // Each row names a button by its object name and gives the dialog result that pressing it must
    // produce.
    QTest::newRow("confirm") << "ok" << int(QDialog::Accepted);
    QTest::newRow("cancel") << "cancel" << int(QDialog::Rejected);
}

void TestDialogKeys::enterOnAFocusedButtonPressesIt()
{
    QFETCH(QString, button);
    QFETCH(int, result);
    KeysDialog dialog;
    dialog.show();
    dialog.findChild<QPushButton*>(button)->setFocus();
    Keyboard::press(&dialog, Qt::Key_Return);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), result);
}

void TestDialogKeys::f9ConfirmsAndEscCancels()
{
    KeysDialog dialog;
    dialog.show();
    // F9 from the name field presses the confirm button once.
    Keyboard::press(&dialog, Qt::Key_F9);
    QCOMPARE(dialog.confirmations, 1);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    KeysDialog other;
    other.show();
    other.spin->setFocus();
    // Esc cancels from inside a spin box as well.
    Keyboard::press(&other, Qt::Key_Escape);
    QVERIFY(!other.isVisible());
    QCOMPARE(other.result(), int(QDialog::Rejected));
}

void TestDialogKeys::keysForOtherWindowsAreLeftAlone()
{
    KeysDialog dialog;
    dialog.show();
    // A separate top-level window; the dialog's key handling must not react to Esc or F9 pressed
    // there.
    QLineEdit outside;
    outside.show();
    outside.setFocus();
    Keyboard::press(&outside, Qt::Key_Escape);
    Keyboard::press(&outside, Qt::Key_F9);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.confirmations, 0);
}

void TestDialogKeys::aKeyKeeperGetsEnterAndArrowsButNotEsc()
{
    KeysDialog dialog;
    // A stand-in for an embedded browser: a widget with a field inside.
    auto* page = new QWidget(&dialog);
    auto* field = new QLineEdit(page);
    int enters = 0;
    connect(field, &QLineEdit::returnPressed, &dialog, [&enters] { ++enters; });
    // The page goes into the dialog's form layout; the page and its field are owned by the dialog.
    dialog.layout()->addWidget(page);
    // Marks the page and what lies inside it as keeping its own keys.
    DialogKeys::keepKeys(page);
    dialog.show();
    field->setFocus();
    // Only Return triggers returnPressed, so one enter is counted. Down and Up must leave the
    // focus in the field.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Down, Qt::Key_Up})
        Keyboard::press(&dialog, key);
    QCOMPARE(Keyboard::focusOf(&dialog), field);
    QCOMPARE(enters, 1);
    // Esc is not kept by the page and still reaches the dialog, which closes.
    Keyboard::press(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
}

QTEST_MAIN(TestDialogKeys)
#include "TestDialogKeys.moc"
