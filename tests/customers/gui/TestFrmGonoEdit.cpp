/*
 * Renumbers one customer through the number change dialog and checks that the new number reaches
 * both the customer row and its sales row. The two data rows confirm the change once with Enter
 * twice and once with F9.
 */
#include "customers/CustomerRecords.h"
#include "customers/gui/TFrmGonoEdit.h"
#include "data/RowStore.h"
#include "data/TDm.h"
#include "data/TableCatalogue.h"
#include "support/ScratchDatabase.h"
#include "support/gui/Keyboard.h"
#include "support/gui/ScriptedDialogs.h"

#include <QtTest>

class TestFrmGonoEdit : public QObject
{
    Q_OBJECT

private slots:
    void renumbersByKeyboard_data();
    void renumbersByKeyboard();
};

void TestFrmGonoEdit::renumbersByKeyboard_data()
{
    QTest::addColumn<bool>("confirmWithF9");
    QTest::newRow("Enter on 변경") << false;
    QTest::newRow("F9") << true;
}

void TestFrmGonoEdit::renumbersByKeyboard()
{
    QFETCH(bool, confirmWithF9);
    // Message boxes are scripted so that none can block the test.
    ScriptedDialogs::install();
    ScratchDatabase data;
    RowStore store(data.db());
    // insert yields the new row's key, which identifies the customer to the dialog.
    const qint64 no = *store.insert(TableCatalogue::get("GoMast"), {{"Gono", "00001"}, {"Name", "윤아름"}});
    store.insert(TableCatalogue::get("Inout"), {{"Gono", "00001"}, {"Pay", 1000.0}});
    TDm dm(data.db());
    CustomerRecords records(data.db());
    TFrmGonoEdit dialog(dm, records, no, QStringLiteral("00001"));
    dialog.show();
    // Ctrl+A selects the old number so "7" replaces it; the dialog pads it to 00007.
    Keyboard::press(&dialog, Qt::Key_A, Qt::ControlModifier);
    Keyboard::type(&dialog, "7");
    if (confirmWithF9) {
        Keyboard::press(&dialog, Qt::Key_F9);
    } else {
        Keyboard::press(&dialog, Qt::Key_Return);
        // The first Enter moves to the confirm button and the second presses it.
        QCOMPARE(Keyboard::focusOf(&dialog)->objectName(), QStringLiteral("btnOk"));
        Keyboard::press(&dialog, Qt::Key_Return);
    }
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.newNumber(), QStringLiteral("00007"));
    QCOMPARE(data.scalar("SELECT \"Gono\" FROM \"GoMast\"").toString(), QStringLiteral("00007"));
    // The transaction row follows the renumbered customer.
    QCOMPARE(data.scalar("SELECT \"Gono\" FROM \"Inout\"").toString(), QStringLiteral("00007"));
}

QTEST_MAIN(TestFrmGonoEdit)
#include "TestFrmGonoEdit.moc"
