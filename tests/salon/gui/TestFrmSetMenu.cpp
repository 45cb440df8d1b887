/*
 * Works the first item grid of the menu editor by keys and compares it with the items
 * TreatmentMenus reads back from a scratch database. An item added with Insert, renamed with Enter
 * and removed with Delete must leave the list as it started.
 */
#include "data/TDm.h"
#include "salon/TreatmentMenus.h"
#include "salon/gui/TFrmSetMenu.h"
#include "salon/gui/TFrmSetMenuInput.h"
#include "support/ScratchDatabase.h"
#include "support/gui/Keyboard.h"
#include "support/gui/ModalDialogs.h"
#include "support/gui/ScriptedDialogs.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

// The item grids of "시술 품목 구성" by keyboard: Insert adds, Enter edits,
// Delete deletes, each through its entry dialog walked with Enter alone.
class TestFrmSetMenu : public QObject
{
    Q_OBJECT

private slots:
    void gridKeysAddEditAndDelete();
};

void TestFrmSetMenu::gridKeysAddEditAndDelete()
{
    ScriptedDialogs* dialogs = ScriptedDialogs::install();
    ScratchDatabase data;
    const TreatmentMenu& firstMenu = TreatmentMenus::all().first();
    // Reads the first menu's item names afresh from the database on each call.
    auto names = [&] {
        QStringList list;
        const Result<QList<MenuItem>> items = TreatmentMenus::items(data.db(), firstMenu);
        for (const MenuItem& item : *items)
            list << item.name;
        return list;
    };
    const QStringList before = names();
    TDm dm(data.db());
    TFrmSetMenu editor(dm);
    editor.show();
    editor.grid(0)->setFocus();

    auto typeName = [](const QString& name) {
        // Queues a handler for the next TFrmSetMenuInput, armed before the key that opens the
        // dialog. Ctrl+A replaces any old name, Enter moves to OK and a second Enter accepts.
        onNextDialog<TFrmSetMenuInput>([name](TFrmSetMenuInput* input) {
            Keyboard::press(input, Qt::Key_A, Qt::ControlModifier);
            Keyboard::type(input, name);
            Keyboard::press(input, Qt::Key_Return);
            QCOMPARE(Keyboard::focusOf(input)->objectName(), QStringLiteral("btnOk"));
            Keyboard::press(input, Qt::Key_Return);
        });
    };
    typeName(QStringLiteral("새 품목"));
    Keyboard::press(&editor, Qt::Key_Insert);
    // Insert appends the new item after the existing ones.
    QCOMPARE(names(), before + QStringList{QStringLiteral("새 품목")});
    QCOMPARE(editor.grid(0)->currentIndex().row(), before.size()); // the new item is current

    typeName(QStringLiteral("고친 품목"));
    // Enter edits the current row, which is the new item.
    Keyboard::press(&editor, Qt::Key_Return);
    QCOMPARE(names().last(), QStringLiteral("고친 품목"));

    // Answers yes to the delete question; the new item goes and the list is back to how it
    // started.
    dialogs->setNextAnswer(true);
    Keyboard::press(&editor, Qt::Key_Delete);
    QCOMPARE(names(), before);
}

QTEST_MAIN(TestFrmSetMenu)
#include "TestFrmSetMenu.moc"
