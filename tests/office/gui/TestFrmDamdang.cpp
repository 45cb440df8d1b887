/*
 * Tests the designer list, its add and edit dialog and the designer chooser against a scratch
 * database, driving them with key presses and reading the Damdang and Worktime tables back. The
 * add and edit dialog is modal, so its actions are queued with onInputDialog before the key or
 * button that opens it, and the zero-delay timer then fires inside the dialog's own event loop.
 * addDesigner stores rows through Designers and refreshes the Damdang model so the grid sees them.
 */
#include "data/RowStore.h"
#include "data/TDm.h"
#include "data/TableCatalogue.h"
#include "data/gui/DataGrid.h"
#include "office/Designers.h"
#include "office/gui/TFrmDamdang.h"
#include "office/gui/TFrmDamdangInput.h"
#include "office/gui/TFrmSelectDamdang.h"
#include "support/ScratchDatabase.h"
#include "support/gui/Keyboard.h"
#include "support/gui/ScriptedDialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {

// Types text key by key; QTest::keyClicks takes Latin-1 only.
void typeText(QWidget* widget, const QString& text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

const QString deleteQuestion = QStringLiteral("선택된 디자이너[스탭]를 삭제하시겠습니까?");

// Acts on the designer dialog as soon as it is open; `opened` tells whether it was.
void onInputDialog(std::function<void(TFrmDamdangInput*)> act, bool* opened = nullptr)
{
    // A zero-delay timer runs on the next event loop pass, which is the dialog's modal loop once
    // it opens; when no modal widget of that type is active, act is skipped and opened is set
    // false.
    QTimer::singleShot(0, [act, opened] {
        auto* input = qobject_cast<TFrmDamdangInput*>(QApplication::activeModalWidget());
        if (opened)
            *opened = input != nullptr;
        if (input)
            act(input);
    });
}

} // namespace

class TestFrmDamdang : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void insertAddsTheNextCodeAndCancelAddsNothing();
    void enterEditsTheCurrentDesigner();
    void deleteAsksAndRemovesWithTheAttendance();
    void editAndDeleteDoNothingOnAnEmptyTable();
    void chooserTakesTheCurrentDesigner();
    void enterAloneWalksToOkAndStores();

private:
    void addDesigner(const QString& name);
    CatalogueQueryModel* designers() const { return m_dm->model("Damdang"); }

    ScriptedDialogs* m_dialogs = nullptr;
    std::unique_ptr<ScratchDatabase> m_data;
    std::unique_ptr<TDm> m_dm;
};

void TestFrmDamdang::init()
{
    m_dialogs = ScriptedDialogs::install();
    m_data = std::make_unique<ScratchDatabase>();
    QVERIFY(m_data->isOpen());
    m_dm = std::make_unique<TDm>(m_data->db());
    QVERIFY(m_dm->open());
}

void TestFrmDamdang::cleanup()
{
    m_dm.reset();
    m_data.reset();
}

void TestFrmDamdang::addDesigner(const QString& name)
{
    Designers store(m_data->db());
    Designer d = *store.newDesigner();
    d.Name = name;
    QVERIFY(store.save(d));
    // Designers writes straight to the database, so the Damdang model is refreshed for the grid to
    // see the row.
    designers()->refresh();
}

void TestFrmDamdang::insertAddsTheNextCodeAndCancelAddsNothing()
{
    addDesigner("김민지");
    TFrmDamdang form(*m_dm);
    form.show();

    QString shownCode;
    bool opened = false;
    onInputDialog(
        [&shownCode](TFrmDamdangInput* input) {
            shownCode = input->findChild<QLineEdit*>("edtCode")->text();
            typeText(input->nameEdit(), "이서준");
            input->okButton()->click();
        },
        &opened);
    // Insert on the grid opens the dialog with the next code: after the designer coded 0001 the
    // new one shows 0002, is stored with aKey -1 and becomes current.
    QTest::keyClick(form.grid(), Qt::Key_Insert);
    QVERIFY(opened);
    QCOMPARE(shownCode, QStringLiteral("0002"));
    QCOMPARE(designers()->rowCount(), 2);
    QCOMPARE(designers()->rawValue(1, "Code").toString(), QStringLiteral("0002"));
    QCOMPARE(designers()->rawValue(1, "Name").toString(), QStringLiteral("이서준"));
    QCOMPARE(designers()->rawValue(1, "aKey").toInt(), -1);
    QCOMPARE(form.grid()->currentIndex().row(), 1); // the new designer is current

    // Cancel and Escape each close the dialog without storing, so the count stays at two.
    onInputDialog([](TFrmDamdangInput* input) {
        typeText(input->nameEdit(), "박하은");
        input->cancelButton()->click();
    });
    form.btnInsertClick();
    onInputDialog([](TFrmDamdangInput* input) { QTest::keyClick(input, Qt::Key_Escape); });
    form.btnInsertClick();
    QCOMPARE(m_data->scalar("SELECT COUNT(*) FROM \"Damdang\"").toInt(), 2);
}

void TestFrmDamdang::enterEditsTheCurrentDesigner()
{
    addDesigner("김민지");
    addDesigner("이서준");
    TFrmDamdang form(*m_dm);
    form.show();
    // Column 1 of row 1 makes the second designer current before Enter opens the edit dialog.
    form.grid()->setCurrentIndex(designers()->index(1, 1));

    QString shownName;
    onInputDialog([&shownName](TFrmDamdangInput* input) {
        shownName = input->nameEdit()->text();
        input->nameEdit()->setText("이서윤");
        input->findChild<QLineEdit*>("edtHp")->setText("010-2222-3333");
        input->okButton()->click();
    });
    QTest::keyClick(form.grid(), Qt::Key_Return);

    QCOMPARE(shownName, QStringLiteral("이서준"));
    QCOMPARE(designers()->rowCount(), 2);
    QCOMPARE(form.grid()->currentIndex().row(), 1);
    QCOMPARE(form.grid()->currentValue("Name").toString(), QStringLiteral("이서윤"));
    QCOMPARE(form.grid()->currentValue("Hp").toString(), QStringLiteral("010-2222-3333"));
    // Editing keeps the code and the row position and leaves the other designer untouched.
    QCOMPARE(form.grid()->currentValue("Code").toString(), QStringLiteral("0002"));
    QCOMPARE(designers()->rawValue(0, "Name").toString(), QStringLiteral("김민지"));
}

void TestFrmDamdang::deleteAsksAndRemovesWithTheAttendance()
{
    addDesigner("김민지");
    addDesigner("이서준");
    RowStore store(m_data->db());
    // Two Worktime rows belong to code 0001 and one to 0002, so deleting the first designer should
    // remove exactly two of them.
    for (const char* code : {"0001", "0001", "0002"})
        QVERIFY(store.insert(TableCatalogue::get("Worktime"), {{"Code", code}, {"Gdate", "2026-01-05"}}));
    TFrmDamdang form(*m_dm);
    form.show();
    form.grid()->setCurrentIndex(designers()->index(0, 1));

    // No to the question keeps both designers.
    m_dialogs->setNextAnswer(false);
    QTest::keyClick(form.grid(), Qt::Key_Delete);
    QCOMPARE(m_dialogs->texts(), QStringList{deleteQuestion});
    QCOMPARE(designers()->rowCount(), 2);

    m_dialogs->setNextAnswer(true);
    QTest::keyClick(form.grid(), Qt::Key_Delete);
    QCOMPARE(m_dialogs->texts(), (QStringList{deleteQuestion, deleteQuestion}));
    // Yes removes the designer and its attendance rows, and the remaining designer becomes
    // current.
    QCOMPARE(designers()->rowCount(), 1);
    QCOMPARE(form.grid()->currentValue("Name").toString(), QStringLiteral("이서준"));
    QCOMPARE(m_data->scalar("SELECT COUNT(*) FROM \"Worktime\" WHERE \"Code\" = '0001'").toInt(), 0);
    QCOMPARE(m_data->scalar("SELECT COUNT(*) FROM \"Worktime\"").toInt(), 1);
}

void TestFrmDamdang::editAndDeleteDoNothingOnAnEmptyTable()
{
    TFrmDamdang form(*m_dm);
    form.show();
    bool opened = false;
    // Return and Delete on an empty grid must open neither the dialog nor a question.
    onInputDialog([](TFrmDamdangInput* input) { input->reject(); }, &opened);
    QTest::keyClick(form.grid(), Qt::Key_Return);
    QTest::keyClick(form.grid(), Qt::Key_Delete);
    QCoreApplication::processEvents(); // let the watcher run in case no dialog was opened
    QVERIFY(!opened);
    QVERIFY(m_dialogs->shown().isEmpty());
    QVERIFY(form.isVisible());

    // Escape on the grid closes the list.
    QTest::keyClick(form.grid(), Qt::Key_Escape);
    QVERIFY(!form.isVisible());
}

void TestFrmDamdang::chooserTakesTheCurrentDesigner()
{
    {
        TFrmSelectDamdang chooser(*m_dm);
        chooser.show();
        // With no rows, Enter still accepts and the chosen name is empty.
        QTest::keyClick(chooser.grid(), Qt::Key_Return);
        QCOMPARE(chooser.result(), int(QDialog::Accepted));
        QCOMPARE(chooser.selectedName(), QString()); // empty table
    }
    addDesigner("김민지");
    addDesigner("이서준");
    TFrmSelectDamdang chooser(*m_dm);
    chooser.show();
    chooser.grid()->setCurrentIndex(designers()->index(1, 1));
    // Keypad Enter is taken as accept too and returns the current row's name and code.
    QTest::keyClick(chooser.grid(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(chooser.result(), int(QDialog::Accepted));
    QCOMPARE(chooser.selectedName(), QStringLiteral("이서준"));
    QCOMPARE(chooser.selectedCode(), QStringLiteral("0002"));
}

void TestFrmDamdang::enterAloneWalksToOkAndStores()
{
    TFrmDamdang form(*m_dm);
    form.show();
    onInputDialog([](TFrmDamdangInput* input) {
        // The name field has focus on open; Enter moves to the field the test reads back as Tel,
        // and at most six more Enters must reach OK.
        QCOMPARE(Keyboard::focusOf(input), input->nameEdit());
        Keyboard::type(input, QStringLiteral("이서준"));
        Keyboard::press(input, Qt::Key_Return);
        Keyboard::type(input, "02-111-2222");
        QVERIFY(Keyboard::enterUntil(input, input->okButton(), 6));
        Keyboard::press(input, Qt::Key_Return);
    });
    Keyboard::press(&form, Qt::Key_Insert);
    QCOMPARE(m_data->scalar("SELECT \"Name\" FROM \"Damdang\"").toString(), QStringLiteral("이서준"));
    QCOMPARE(m_data->scalar("SELECT \"Tel\" FROM \"Damdang\"").toString(), QStringLiteral("02-111-2222"));
}

QTEST_MAIN(TestFrmDamdang)
#include "TestFrmDamdang.moc"
