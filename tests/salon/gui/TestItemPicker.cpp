/*
 * Tests TFrmItemPicker, the frameless button grid that TFrmItemPicker::create builds for a
 * treatment kind, and its hand-off to the TFrmSisul entry dialog. Kind 1 builds TFrmCut from the
 * Cut table and kind 7 builds TFrmPumma; each picker shows its item buttons, a trailing 기타 button
 * and a cancel button. The picker runs modally through exec(), so actions inside it are queued
 * with QTimer::singleShot(0) to run once its event loop starts. The nested TFrmSisul is driven
 * through onNextDialog.
 */
#include "salon/CounterOperation.h"
#include "salon/SalonFixture.h"
#include "salon/gui/TFrmItemPicker.h"
#include "salon/gui/TFrmSisul.h"
#include "support/gui/Keyboard.h"
#include "support/gui/ModalDialogs.h"
#include "support/gui/ScriptedDialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

class TestItemPicker : public QObject
{
    Q_OBJECT

private slots:
    // A fresh recorder for each test, so no dialog reaches the screen.
    void init() { ScriptedDialogs::install(); }
    void layout_data();
    void layout();
    void itemOpensTheEntryDialog_data();
    void itemOpensTheEntryDialog();
    void escapeCancels();
    void enterOnAnItemPicksIt();
};

void TestItemPicker::layout_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("height");
    // Zero items give a height of 130, seven give 250.
    QTest::newRow("empty") << 0 << 130;
    QTest::newRow("seven") << 7 << 250;
}

void TestItemPicker::layout()
{
    QFETCH(int, items);
    QFETCH(int, height);
    SalonFixture f;
    // The Cut table is emptied so the picker shows only the rows inserted here.
    QVERIFY(f.data.exec("DELETE FROM \"Cut\""));
    // The second item repeats the first: both get a button.
    for (int i = 0; i < items; ++i)
        f.store.insert(TableCatalogue::get("Cut"), {{"Cut", QStringLiteral("컷%1").arg(i == 1 ? 0 : i)}});
    std::unique_ptr<TFrmItemPicker> picker{TFrmItemPicker::create(1, f.dm, f.customerNo, nullptr)};
    QCOMPARE(picker->objectName(), QStringLiteral("TFrmCut"));
    QCOMPARE(picker->height(), height);
    QVERIFY(picker->windowFlags() & Qt::FramelessWindowHint);
    // One button per item, plus 기타.
    QCOMPARE(picker->itemButtons().size(), items + 1);
    if (items > 1)
        QCOMPARE(picker->itemButtons().at(1)->text(), picker->itemButtons().at(0)->text());
    QPushButton* other = picker->itemButtons().last();
    QCOMPARE(other->text(), QStringLiteral("기타"));
    // 기타 takes the place pickerButtonRect gives for the item count.
    QCOMPARE(other->geometry(), TreatmentMenus::pickerButtonRect(items));
    QVERIFY(other->font().bold());
    QCOMPARE(picker->cancelButton()->text(), QStringLiteral("취  소"));
    // The cancel button's bottom-right corner sits 11 pixels inside the picker's right and bottom
    // edges.
    QCOMPARE(picker->cancelButton()->geometry().bottomRight(), QPoint(picker->width() - 11, height - 11));
}

void TestItemPicker::itemOpensTheEntryDialog_data()
{
    // In this picker, -1 selects index 13, which is 기타; it opens with an empty, writable style.
    QTest::addColumn<int>("button"); // -1: "기타"
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("writable");
    QTest::newRow("item") << 7 << "일반 퍼머" << false;
    QTest::newRow("other") << -1 << "" << true;
}

void TestItemPicker::itemOpensTheEntryDialog()
{
    QFETCH(int, button);
    QFETCH(QString, style);
    QFETCH(bool, writable);
    SalonFixture f;
    std::unique_ptr<TFrmItemPicker> perm{TFrmItemPicker::create(7, f.dm, f.customerNo)};
    TFrmItemPicker& picker = *perm;
    QCOMPARE(picker.objectName(), QStringLiteral("TFrmPumma"));
    // One space between the letters here, against two in the cut picker.
    QCOMPARE(picker.cancelButton()->text(), QStringLiteral("취 소"));
    QCOMPARE(picker.height(), 370);
    QString shownStyle;
    bool shownWritable = false;
    // Queued so it runs inside exec(); the callback is armed before the click so it catches the
    // nested modal dialog.
    QTimer::singleShot(0, [&] {
        onNextDialog<TFrmSisul>([&](TFrmSisul* dialog) {
            shownStyle = dialog->styleEdit()->text();
            shownWritable = !dialog->styleEdit()->isReadOnly();
            dialog->amountEdit()->setText(QStringLiteral("20000"));
            dialog->okButton()->click();
        });
        picker.itemButtons().at(button < 0 ? 13 : button)->click();
    });
    // Accepting the entry dialog also accepts the picker.
    QCOMPARE(picker.exec(), int(QDialog::Accepted));
    QCOMPARE(shownStyle, style);
    QCOMPARE(shownWritable, writable);
    QCOMPARE(f.field("cnt7").toInt(), 3);
    // The stored visit records HairGubun 퍼머 for this picker.
    QCOMPARE(f.data.scalar("SELECT \"HairGubun\" FROM \"Inout\"").toString(), QStringLiteral("퍼머"));
}

void TestItemPicker::escapeCancels()
{
    SalonFixture f;
    // The flag is set first, so the check below shows that Escape did not clear it.
    CounterOperation::setPosted(true);
    std::unique_ptr<TFrmItemPicker> cut{TFrmItemPicker::create(1, f.dm, f.customerNo)};
    TFrmItemPicker& picker = *cut;
    // Escape is sent to the first item button, which holds focus.
    QTimer::singleShot(0, [&] { QTest::keyClick(picker.itemButtons().first(), Qt::Key_Escape); });
    QCOMPARE(picker.exec(), int(QDialog::Rejected));
    QCOMPARE(f.count("Inout"), 0);
    // A cancelled picker leaves the flag of the previous operation.
    QVERIFY(CounterOperation::LastOpPosted());
}

void TestItemPicker::enterOnAnItemPicksIt()
{
    SalonFixture f;
    std::unique_ptr<TFrmItemPicker> cut{TFrmItemPicker::create(1, f.dm, f.customerNo)};
    TFrmItemPicker& picker = *cut;
    QString shownStyle;
    QTimer::singleShot(0, [&] {
        onNextDialog<TFrmSisul>([&](TFrmSisul* dialog) {
            shownStyle = dialog->styleEdit()->text();
            dialog->reject();
        });
        // Focus starts on the first item.
        QCOMPARE(Keyboard::focusOf(&picker), picker.itemButtons().first());
        Keyboard::press(&picker, Qt::Key_Down); // the next item
        Keyboard::press(&picker, Qt::Key_Return);
    });
    picker.exec();
    // The style shown is the text of the second button, the one Down moved to.
    QCOMPARE(shownStyle, picker.itemButtons().at(1)->text());
}

QTEST_MAIN(TestItemPicker)
#include "TestItemPicker.moc"
