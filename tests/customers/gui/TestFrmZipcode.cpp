/*
 * Covers the postal code book screen and its entry dialog over a scratch database. The cases
 * include the grid columns, insert, edit and delete with apply or cancel, the district search and
 * its ordering, and key moves and byte limits in the entry dialog. Rows are added through
 * ZipcodeBook before the screen opens. Results are checked both in the table, by SQL, and at the
 * grid's current row. onNextDialog handlers answer the modal entry dialogs, and answers queued on
 * ScriptedDialogs answer the yes/no and text prompts.
 */
#include "customers/ZipcodeBook.h"
#include "customers/gui/TFrmZipcode.h"
#include "customers/gui/TFrmZipcodeInput.h"
#include "data/CatalogueQueryModel.h"
#include "data/TDm.h"
#include "data/gui/DataGrid.h"
#include "support/ScratchDatabase.h"
#include "support/gui/Keyboard.h"
#include "support/gui/ModalDialogs.h"
#include "support/gui/ScriptedDialogs.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TestFrmZipcode : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void gridHeadsEveryFieldButTheCounter();
    void insertAddsARowOnlyWhenApplied_data();
    void insertAddsARowOnlyWhenApplied();
    void enterEditsTheCurrentRowOnlyWhenApplied_data();
    void enterEditsTheCurrentRowOnlyWhenApplied();
    void deleteRemovesTheCurrentRowOnlyOnYes_data();
    void deleteRemovesTheCurrentRowOnlyOnYes();
    void editAndDeleteDoNothingOnAnEmptyBook();
    void searchOrdersByDistrictAndLandsOnTheNearest_data();
    void searchOrdersByDistrictAndLandsOnTheNearest();
    void cancelledSearchChangesNothing();
    void inputKeysMoveBetweenFields_data();
    void inputKeysMoveBetweenFields();
    void inputFieldsKeepToTheirByteSizes();
    void enterAloneWalksToApplyAndStores();

private:
    // One column "yes": the user confirms or declines.
    static void answerData(const QString& yesName, const QString& noName);
    qint64 add(const QString& dong, const QString& zipcode = QStringLiteral("100-000"));
    std::unique_ptr<TFrmZipcode> openScreen();
    int rowCount() const;
    QString currentDong(const TFrmZipcode& screen) const;

    std::unique_ptr<ScratchDatabase> m_data;
    std::unique_ptr<TDm> m_dm;
    ScriptedDialogs* m_dialogs = nullptr;
};

void TestFrmZipcode::init()
{
    m_data = std::make_unique<ScratchDatabase>();
    m_dm = std::make_unique<TDm>(m_data->db());
    QVERIFY(m_data->isOpen());
    m_dialogs = ScriptedDialogs::install();
}

void TestFrmZipcode::cleanup()
{
    m_dm.reset();
    m_data.reset();
}

// Adds two data rows, the first answering yes and the second no, each named after its button.
void TestFrmZipcode::answerData(const QString& yesName, const QString& noName)
{
    QTest::addColumn<bool>("yes");
    QTest::newRow(qPrintable(yesName)) << true;
    QTest::newRow(qPrintable(noName)) << false;
}

qint64 TestFrmZipcode::add(const QString& dong, const QString& zipcode)
{
    const Result<qint64> num = ZipcodeBook(m_data->db()).add({{"Dong", dong}, {"Zipcode", zipcode}});
    // Returns 0 when the insert fails.
    return num ? *num : 0;
}

std::unique_ptr<TFrmZipcode> TestFrmZipcode::openScreen()
{
    auto screen = std::make_unique<TFrmZipcode>(*m_dm);
    screen->show();
    return screen;
}

int TestFrmZipcode::rowCount() const
{
    // Counts rows in the table itself, independent of what the grid shows.
    return m_data->scalar("SELECT COUNT(*) FROM \"Zipcode\"").toInt();
}

QString TestFrmZipcode::currentDong(const TFrmZipcode& screen) const
{
    return screen.grid()->currentValue("Dong").toString();
}

void TestFrmZipcode::gridHeadsEveryFieldButTheCounter()
{
    const auto screen = openScreen();
    QCOMPARE(screen->windowTitle(), QStringLiteral("우편번호 "));
    const QAbstractItemModel* model = screen->grid()->model();
    QStringList shown;
    for (int column = 0; column < model->columnCount(); ++column) {
        // Only the counter column is hidden; every other field gets a heading.
        if (!screen->grid()->isColumnHidden(column))
            shown << model->headerData(column, Qt::Horizontal).toString();
    }
    QCOMPARE(shown, QStringList({"우편번호", "시도", "시군구", "읍면동", "리", "번지", "도서", "대량"}));
}

void TestFrmZipcode::insertAddsARowOnlyWhenApplied_data()
{
    answerData(QStringLiteral("적용"), QStringLiteral("취소"));
}

void TestFrmZipcode::insertAddsARowOnlyWhenApplied()
{
    QFETCH(bool, yes);
    add(QStringLiteral("가락동"));
    const auto screen = openScreen();
    onNextDialog<TFrmZipcodeInput>([yes](TFrmZipcodeInput* input) {
        // A new entry starts with an empty district.
        QVERIFY(input->lineEdit("Dong")->text().isEmpty());
        input->lineEdit("Dong")->setText(QStringLiteral("서교동"));
        input->lineEdit("Zipcode")->setText("121-836");
        (yes ? input->okButton() : input->cancelButton())->click();
    });
    QTest::keyClick(screen->grid(), Qt::Key_Insert);

    // Cancel leaves only the seeded row, while apply adds one; either way the grid reloads to the
    // table's count.
    QCOMPARE(rowCount(), yes ? 2 : 1);
    QCOMPARE(screen->grid()->model()->rowCount(), rowCount());
    if (yes) {
        // After applying, the cursor lands on the new row.
        QCOMPARE(currentDong(*screen), QStringLiteral("서교동"));
        QCOMPARE(screen->grid()->currentValue("Zipcode").toString(), QStringLiteral("121-836"));
    }
}

void TestFrmZipcode::enterEditsTheCurrentRowOnlyWhenApplied_data()
{
    answerData(QStringLiteral("적용"), QStringLiteral("취소"));
}

void TestFrmZipcode::enterEditsTheCurrentRowOnlyWhenApplied()
{
    QFETCH(bool, yes);
    add(QStringLiteral("가락동"), "138-160");
    const qint64 edited = add(QStringLiteral("서교동"), "121-836");
    const auto screen = openScreen();
    // Row 1 is the second row added, because the unsearched grid lists rows in the order they were
    // added.
    screen->grid()->setCurrentIndex(screen->grid()->model()->index(1, 1));
    onNextDialog<TFrmZipcodeInput>([yes](TFrmZipcodeInput* input) {
        QCOMPARE(input->windowTitle(), QStringLiteral("우편번호 수정"));
        QCOMPARE(input->lineEdit("Dong")->text(), QStringLiteral("서교동"));
        QCOMPARE(input->lineEdit("Zipcode")->text(), QStringLiteral("121-836"));
        input->lineEdit("Ri")->setText(QStringLiteral("새마을"));
        (yes ? input->okButton() : input->cancelButton())->click();
    });
    // Enter on the grid opens the current row for editing.
    QTest::keyClick(screen->grid(), Qt::Key_Return);

    const QVariant ri = m_data->scalar("SELECT \"Ri\" FROM \"Zipcode\" WHERE \"Num\" = ?", {edited});
    // A cancelled edit leaves Ri NULL, which reads back as an empty string.
    QCOMPARE(ri.toString(), yes ? QStringLiteral("새마을") : QString());
    // Only the edited row gains a Ri, so the other row is untouched.
    QCOMPARE(m_data->scalar("SELECT COUNT(*) FROM \"Zipcode\" WHERE \"Ri\" IS NOT NULL").toInt(),
             yes ? 1 : 0);
    // The cursor stays on the edited row, and the grid shows the stored Ri.
    QCOMPARE(currentDong(*screen), QStringLiteral("서교동"));
    QCOMPARE(screen->grid()->currentValue("Ri").toString(), ri.toString());
}

void TestFrmZipcode::deleteRemovesTheCurrentRowOnlyOnYes_data()
{
    answerData(QStringLiteral("yes"), QStringLiteral("no"));
}

void TestFrmZipcode::deleteRemovesTheCurrentRowOnlyOnYes()
{
    QFETCH(bool, yes);
    add(QStringLiteral("가락동"));
    const qint64 chosen = add(QStringLiteral("서교동"));
    add(QStringLiteral("합정동"));
    const auto screen = openScreen();
    screen->grid()->setCurrentIndex(screen->grid()->model()->index(1, 1));
    // The scripted yes or no answers the confirmation that Delete asks for.
    m_dialogs->setNextAnswer(yes);
    QTest::keyClick(screen->grid(), Qt::Key_Delete);

    // Exactly one question is shown, with this text.
    QCOMPARE(m_dialogs->texts(), QStringList{"선택된 우편번호가 삭제됩니다.\n\n우편번호를 삭제할까요?"});
    QCOMPARE(m_data->scalar("SELECT COUNT(*) FROM \"Zipcode\" WHERE \"Num\" = ?", {chosen}).toInt(),
             yes ? 0 : 1);
    QCOMPARE(rowCount(), yes ? 2 : 3);
    // The cursor stays at the same place: on the next row after a deletion.
    QCOMPARE(currentDong(*screen), yes ? QStringLiteral("합정동") : QStringLiteral("서교동"));
}

void TestFrmZipcode::editAndDeleteDoNothingOnAnEmptyBook()
{
    const auto screen = openScreen();
    // Closes whatever modal dialog a button opens, so that a fault shows as a
    // failure instead of a hanging test.
    bool opened = false;
    QTimer closer;
    // Closes any modal widget that appears, so an unwanted dialog is counted instead of blocking.
    connect(&closer, &QTimer::timeout, [&opened] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = true;
            modal->close();
        }
    });
    // A zero-interval timer fires on each pass of the event loop, including passes inside a
    // modal's own loop.
    closer.start(0);
    // Both the tool actions and the keys are tried; with no current row, none may open a dialog or
    // ask a question.
    for (const char* name : {"btnEdit", "btnDelete"})
        screen->tool(QLatin1String(name))->trigger();
    QTest::keyClick(screen->grid(), Qt::Key_Return);
    QTest::keyClick(screen->grid(), Qt::Key_Delete);
    // Gives the timer one more pass before the checks.
    QCoreApplication::processEvents();

    QVERIFY(!opened);
    QVERIFY(m_dialogs->shown().isEmpty());
    QCOMPARE(rowCount(), 0);
}

void TestFrmZipcode::searchOrdersByDistrictAndLandsOnTheNearest_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("dong");
    QTest::newRow("exact") << QStringLiteral("서교동") << QStringLiteral("서교동");
    // In district order, a missing name lands on the first row after it, and a name after every
    // district lands on the last row.
    QTest::newRow("missing: the next district") << QStringLiteral("상도동") << QStringLiteral("서교동");
    QTest::newRow("after every district: the last row") << QStringLiteral("힣") << QStringLiteral("합정동");
}

void TestFrmZipcode::searchOrdersByDistrictAndLandsOnTheNearest()
{
    QFETCH(QString, text);
    QFETCH(QString, dong);
    for (const QString& d : {QStringLiteral("합정동"), QStringLiteral("서교동"), QStringLiteral("가락동")})
        add(d);
    const auto screen = openScreen();
    // The queued text answers the search prompt that Space opens.
    m_dialogs->setNextInput(text);
    QTest::keyClick(screen->grid(), Qt::Key_Space);

    QCOMPARE(m_dialogs->shown().size(), 1);
    QCOMPARE(m_dialogs->shown().first().kind, QStringLiteral("input"));
    QCOMPARE(m_dialogs->shown().first().text, QStringLiteral("읍면동을 입력하세요"));
    QCOMPARE(currentDong(*screen), dong);
    const DataGrid* grid = screen->grid();
    QStringList order;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        order << grid->catalogueModel()->rawValue(row, "Dong").toString();
    // The search reorders the grid by district.
    QCOMPARE(order, QStringList({"가락동", "서교동", "합정동"}));

    // The order stays after a later change of the book.
    m_dialogs->setNextAnswer(true);
    // Deleting the current row with a yes reloads the grid, and the first row is still the first
    // district in order.
    screen->tool("btnDelete")->trigger();
    QCOMPARE(grid->catalogueModel()->rawValue(0, "Dong").toString(), QStringLiteral("가락동"));
}

void TestFrmZipcode::cancelledSearchChangesNothing()
{
    for (const QString& d : {QStringLiteral("합정동"), QStringLiteral("서교동"), QStringLiteral("가락동")})
        add(d);
    const auto screen = openScreen();
    screen->grid()->setCurrentIndex(screen->grid()->model()->index(1, 1));
    // nullopt answers the prompt as a cancel.
    m_dialogs->setNextInput(std::nullopt);
    screen->tool("btnFind")->trigger();

    // The grid keeps the order in which rows were added, with the first added district on top.
    QCOMPARE(screen->grid()->catalogueModel()->rawValue(0, "Dong").toString(), QStringLiteral("합정동"));
    QCOMPARE(currentDong(*screen), QStringLiteral("서교동"));
}

void TestFrmZipcode::inputKeysMoveBetweenFields_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    // Enter and Down move to the next field and Up to the previous one; keypad Enter acts like
    // Enter, and Enter on abulk goes on to the postal code field.
    QTest::newRow("Enter") << "Sido" << int(Qt::Key_Return) << "Gugun";
    QTest::newRow("keypad Enter") << "Bunji" << int(Qt::Key_Enter) << "iland";
    QTest::newRow("Enter to the last field") << "abulk" << int(Qt::Key_Return) << "Zipcode";
    QTest::newRow("Down") << "Dong" << int(Qt::Key_Down) << "Ri";
    QTest::newRow("Up") << "Dong" << int(Qt::Key_Up) << "Gugun";
}

void TestFrmZipcode::inputKeysMoveBetweenFields()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    TFrmZipcodeInput input({{"Dong", QStringLiteral("서교동")}});
    input.show();
    // Waiting for activation lets focusWidget report where focus moved.
    QVERIFY(QTest::qWaitForWindowActive(&input));
    input.lineEdit(from)->setFocus();
    QTest::keyClick(input.lineEdit(from), Qt::Key(key));

    QCOMPARE(QApplication::focusWidget(), input.lineEdit(to));
    // Moving between fields neither closes the dialog nor changes a value.
    QVERIFY(input.isVisible());
    QCOMPARE(input.values().value("Dong").toString(), QStringLiteral("서교동"));
}

void TestFrmZipcode::inputFieldsKeepToTheirByteSizes()
{
    TFrmZipcodeInput input({});
    // Typed one syllable at a time (QTest::keyClicks takes only Latin-1 text).
    for (const QChar syllable : QStringLiteral("서울특별시"))
        input.lineEdit("Sido")->insert(syllable);
    // The postal code field takes seven characters, so the eighth digit is dropped.
    QTest::keyClicks(input.lineEdit("Zipcode"), "121-8365");
    QCOMPARE(input.values().value("Sido").toString(), QStringLiteral("서울"));
    QCOMPARE(input.values().value("Zipcode").toString(), QStringLiteral("121-836"));
}

void TestFrmZipcode::enterAloneWalksToApplyAndStores()
{
    const auto screen = openScreen();
    onNextDialog<TFrmZipcodeInput>([](TFrmZipcodeInput* input) {
        input->lineEdit("Sido")->setFocus();
        Keyboard::type(input, QStringLiteral("서울"));
        // Enter from Sido reaches Dong within three presses.
        QVERIFY(Keyboard::enterUntil(input, input->lineEdit("Dong"), 3));
        Keyboard::type(input, QStringLiteral("망원동"));
        // Enter from Dong reaches the postal code within six presses.
        QVERIFY(Keyboard::enterUntil(input, input->lineEdit("Zipcode"), 6));
        Keyboard::type(input, "121-230");
        // Enter in the postal code field moves to apply instead of wrapping to the first field.
        Keyboard::press(input, Qt::Key_Return);
        QCOMPARE(Keyboard::focusOf(input), input->okButton());
        Keyboard::press(input, Qt::Key_Return);
    });
    // Insert opens the entry dialog, and the applied values are stored as exactly one row.
    Keyboard::press(screen.get(), Qt::Key_Insert);
    QCOMPARE(rowCount(), 1);
    QCOMPARE(m_data->scalar("SELECT \"Dong\" FROM \"Zipcode\"").toString(), QStringLiteral("망원동"));
    QCOMPARE(m_data->scalar("SELECT \"Zipcode\" FROM \"Zipcode\"").toString(), QStringLiteral("121-230"));
}

QTEST_MAIN(TestFrmZipcode)
#include "TestFrmZipcode.moc"
