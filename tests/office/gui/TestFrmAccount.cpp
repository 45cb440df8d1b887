/*
 * Drives the cash book window TFrmAccount and its entry, edit, period deletion, titles and print
 * dialogs by keyboard, against a scratch database holding two account titles, 0001 income and 0002
 * expense. The clock is fixed to a Wednesday, so the window opens on that Monday-to-Sunday week,
 * and ScriptedDialogs answers message boxes and records their last text. onNextDialog runs a
 * callback inside the next dialog of the given type, so the callback's keys and checks come before
 * the code after the triggering key. Results are read back as Account rows and their Janpay
 * running balances in Num order.
 */
#include "common/Clock.h"
#include "data/TDm.h"
#include "data/gui/DataGrid.h"
#include "office/AccountBook.h"
#include "office/AccountListModel.h"
#include "office/AccountTitles.h"
#include "office/gui/AccountTitlePicker.h"
#include "office/gui/TFrmAcDelete.h"
#include "office/gui/TFrmAccount.h"
#include "office/gui/TFrmAccountEdit.h"
#include "office/gui/TFrmAccountInPut.h"
#include "office/gui/TFrmAccountPrint.h"
#include "office/gui/TFrmGaejung.h"
#include "office/gui/TFrmGaejungInput.h"
#include "output/gui/ReportPreview.h"
#include "support/ScratchDatabase.h"
#include "support/gui/Keyboard.h"
#include "support/gui/ModalDialogs.h"
#include "support/gui/ScriptedDialogs.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// Today is Wednesday 2026-12-16: the window opens on 2026-12-14 .. 2026-12-20.
class TestFrmAccount : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensOnTheWeekWithItsTotals();
    void entryWalksWithEnterAloneF8BetweenRowsF9AtTheEnd();
    void continueThenCancelKeepsTheBalanceAtZero();
    void amountThatIsNotANumberIsRefused();
    void editWalksWithEnterAloneAndRebuilds();
    void deleteAsksAndRebuilds();
    void periodDeletionWalksWithEnterAlone();
    void titlesAddWithEnterAloneAndStopAfter9999();
    void printDialogWalksToThePreview();

private:
    void addTitle(const char* code, const char* name, const QString& kind);
    void book(const char* day, const char* code, const char* name, double in, double out);
    QList<double> balancesByNum() const;

    ScriptedDialogs* m_dialogs = nullptr;
    std::unique_ptr<ScratchDatabase> m_data;
    std::unique_ptr<TDm> m_dm;
};

void TestFrmAccount::init()
{
    // The clock is set before any window reads today's date.
    Clock::setNowForTesting(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
    m_dialogs = ScriptedDialogs::install();
    m_data = std::make_unique<ScratchDatabase>();
    QVERIFY(m_data->isOpen());
    addTitle("0001", "시술수입", AccountTitle::income);
    addTitle("0002", "재료비", AccountTitle::expense);
    m_dm = std::make_unique<TDm>(m_data->db());
    QVERIFY(m_dm->open());
}

void TestFrmAccount::cleanup()
{
    // The presenter hook is cleared so a capture from the print test cannot reach later tests; TDm
    // goes before the database it uses.
    ReportPreview::setPresenterForTesting({});
    m_dm.reset();
    m_data.reset();
    Clock::setNowForTesting(std::nullopt);
}

void TestFrmAccount::addTitle(const char* code, const char* name, const QString& kind)
{
    QVERIFY(AccountTitles(m_data->db()).save({0, code, QString::fromUtf8(name), kind}));
}

void TestFrmAccount::book(const char* day, const char* code, const char* name, double in, double out)
{
    // Each row is stored directly through AccountBook, bypassing the window.
    QVERIFY(AccountBook(m_data->db()).save({0, day, code, QString::fromUtf8(name), QString(), in, out, 0}));
}

QList<double> TestFrmAccount::balancesByNum() const
{
    // Janpay of every row in Num order, the shape the balance checks compare against.
    return m_data->numbers("SELECT \"Janpay\" FROM \"Account\" ORDER BY \"Num\"");
}

void TestFrmAccount::opensOnTheWeekWithItsTotals()
{
    book("2026-12-01", "0001", "시술수입", 100000, 0); // before the week
    book("2026-12-14", "0001", "시술수입", 20000, 0);
    book("2026-12-20", "0002", "재료비", 0, 7500);
    book("2026-12-21", "0002", "재료비", 0, 1000); // after it
    QVERIFY(AccountBook(m_data->db()).rebuildBalances());
    TFrmAccount window(*m_dm, m_data->home().path());
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral("금전출납부"));
    QCOMPARE(window.startDateEdit()->date(), QDate(2026, 12, 14));
    QCOMPARE(window.endDateEdit()->date(), QDate(2026, 12, 20));
    // Only the two rows inside the week are listed.
    QCOMPARE(window.list()->rowCount(), 2);
    QCOMPARE(window.incomeLabel()->text(), QStringLiteral("20,000"));
    QCOMPARE(window.expenseLabel()->text(), QStringLiteral("7,500"));
    // 20,000 income less 7,500 expense gives 12,500.
    QCOMPARE(window.differenceLabel()->text(), QStringLiteral("12,500"));
    QCOMPARE(window.countLabel()->text(), QStringLiteral("자료수 : 2"));
    QCOMPARE(window.list()->at(1).Janpay, 112500.0); // the balance of the whole book
    // Column 0 is skipped; captions are read from column 1 on.
    QStringList captions;
    for (int column = 1; column < window.list()->columnCount(); ++column)
        captions << window.list()->headerData(column, Qt::Horizontal).toString();
    QCOMPARE(captions.join('|'), QStringLiteral("월일|코드|계정명|출납 내용|수입 금액|지출 금액|잔 액"));

    // Enter in a period date searches the new period.
    window.startDateEdit()->setDate(QDate(2026, 12, 1));
    window.startDateEdit()->setFocus();
    Keyboard::press(&window, Qt::Key_Return);
    // The earlier start brings in the first booked row, making three.
    QCOMPARE(window.list()->rowCount(), 3);

    // The titles keep their column layout in the program folder. (Offscreen
    // the window is not active, so its function keys are left to the
    // keyboard scenario.)
    onNextDialog<TFrmGaejung>([](TFrmGaejung* titles) { Keyboard::press(titles, Qt::Key_Escape); });
    window.tool("btnGaejung")->trigger();
    QVERIFY(m_data->home().readFile("Hanvara.ini").contains("[GAEJUNG]"));
    Keyboard::press(&window, Qt::Key_Escape);
    // Escape closes the cash book window itself.
    QVERIFY(!window.isVisible());
}

void TestFrmAccount::entryWalksWithEnterAloneF8BetweenRowsF9AtTheEnd()
{
    book("2026-12-01", "0001", "시술수입", 50000, 0);
    TFrmAccount window(*m_dm, m_data->home().path());
    window.show();
    onNextDialog<TFrmAccountInPut>([](TFrmAccountInPut* input) {
        // The entry dialog opens on today's date with focus on the code.
        QCOMPARE(input->dateEdit()->date(), QDate(2026, 12, 16));
        QCOMPARE(Keyboard::focusOf(input), input->codeEdit());
        // An expense: the code moves the titles grid, Enter takes the title.
        Keyboard::type(input, "2");
        QCOMPARE(input->picker()->current()->GaejungCode, QStringLiteral("0002"));
        Keyboard::press(input, Qt::Key_Return); // to the name
        Keyboard::press(input, Qt::Key_Return); // to the description
        QCOMPARE(Keyboard::focusOf(input), input->textEdit());
        Keyboard::type(input, QStringLiteral("샴푸"));
        Keyboard::press(input, Qt::Key_Return); // an expense title: to the expense
        QCOMPARE(Keyboard::focusOf(input), input->expenseEdit());
        // The amount is typed with a thousands separator and stored as 32000.
        Keyboard::type(input, "32,000");
        Keyboard::press(input, Qt::Key_Return);
        QCOMPARE(Keyboard::focusOf(input), input->continueButton());
        Keyboard::press(input, Qt::Key_Return); // 계속F8
        // Continuing stores the row and clears the code for the next one.
        QCOMPARE(Keyboard::focusOf(input), input->codeEdit());
        QCOMPARE(input->codeEdit()->text(), QString());
        // An income on the next row, stored with F9.
        Keyboard::type(input, "1");
        // Three Enters are allowed to carry focus from the code to the description.
        QVERIFY(Keyboard::enterUntil(input, input->textEdit(), 3));
        Keyboard::type(input, QStringLiteral("커트"));
        Keyboard::press(input, Qt::Key_Return);
        QCOMPARE(Keyboard::focusOf(input), input->incomeEdit());
        Keyboard::type(input, "15000");
        // F9 stores the row and closes the dialog.
        Keyboard::press(input, Qt::Key_F9);
        QVERIFY(!input->isVisible());
    });
    Keyboard::press(&window, Qt::Key_Insert);

    QSqlQuery rows(m_data->db());
    rows.exec("SELECT \"GDate\", \"GaejungCode\", \"GaejungName\", \"InOutText\", \"Inpay\", \"Outpay\" "
              "FROM \"Account\" WHERE \"Num\" > 1 ORDER BY \"Num\"");
    QStringList stored;
    while (rows.next()) {
        QStringList cells;
        for (int i = 0; i < 6; ++i)
            cells << rows.value(i).toString();
        stored << cells.join('|');
    }
    QCOMPARE(stored,
             (QStringList{QStringLiteral("2026-12-16|0002|재료비|샴푸|0|32000"),
                          QStringLiteral("2026-12-16|0001|시술수입|커트|15000|0")}));
    // 50000, then 50000 - 32000 = 18000, then 18000 + 15000 = 33000: the window rebuilt balances
    // after the entry.
    QCOMPARE(balancesByNum(), (QList<double>{50000, 18000, 33000}));
    QCOMPARE(window.list()->rowCount(), 2); // the week's rows, read again
    QCOMPARE(window.incomeLabel()->text(), QStringLiteral("15,000"));
}

void TestFrmAccount::continueThenCancelKeepsTheBalanceAtZero()
{
    book("2026-12-15", "0001", "시술수입", 50000, 0);
    QVERIFY(AccountBook(m_data->db()).rebuildBalances());
    TFrmAccount window(*m_dm, m_data->home().path());
    window.show();
    onNextDialog<TFrmAccountInPut>([](TFrmAccountInPut* input) {
        Keyboard::type(input, "1");
        QVERIFY(Keyboard::enterUntil(input, input->textEdit(), 3));
        Keyboard::press(input, Qt::Key_Return);
        Keyboard::type(input, "7000");
        // F8 stores the 7000 income and starts a new row.
        Keyboard::press(input, Qt::Key_F8);
        Keyboard::type(input, "2"); // a second row, dropped
        // Escape drops the half-typed second row without rebuilding, so the stored row keeps a
        // balance of 0.
        Keyboard::press(input, Qt::Key_Escape);
    });
    window.btnInsertClick();
    QCOMPARE(m_data->scalar("SELECT COUNT(*) FROM \"Account\"").toInt(), 2);
    QCOMPARE(balancesByNum(), (QList<double>{50000, 0}));
    QCOMPARE(window.list()->rowCount(), 2);
    QCOMPARE(window.list()->at(1).Janpay, 0.0);
    window.tool("btnRebuild")->trigger();
    // The rebuild runs in the background; QTRY_VERIFY polls until it is done.
    QTRY_VERIFY(!window.isRebuilding());
    // 50000 + 7000 = 57000 once rebuilt.
    QCOMPARE(balancesByNum(), (QList<double>{50000, 57000}));
    QCOMPARE(window.list()->at(1).Janpay, 57000.0);
}

void TestFrmAccount::amountThatIsNotANumberIsRefused()
{
    TFrmAccountInPut input(*m_dm);
    input.show();
    Keyboard::type(&input, "1");
    // Four Enters are allowed to reach the income field for the income title 0001.
    QVERIFY(Keyboard::enterUntil(&input, input.incomeEdit(), 4));
    Keyboard::type(&input, QStringLiteral("만원"));
    Keyboard::press(&input, Qt::Key_F9);
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("숫자를 입력하세요."));
    QVERIFY(input.isVisible());
    QCOMPARE(Keyboard::focusOf(&input), input.incomeEdit());
    // The refused amount leaves the dialog open with focus back on the field and stores nothing.
    QCOMPARE(m_data->scalar("SELECT COUNT(*) FROM \"Account\"").toInt(), 0);
}

void TestFrmAccount::editWalksWithEnterAloneAndRebuilds()
{
    book("2026-12-14", "0001", "시술수입", 20000, 0);
    book("2026-12-15", "0002", "재료비", 0, 5000);
    QVERIFY(AccountBook(m_data->db()).rebuildBalances());
    TFrmAccount window(*m_dm, m_data->home().path());
    window.show();
    // Row 1 is the 5000 expense; Enter on it opens the edit dialog.
    window.grid()->goToRow(1);
    onNextDialog<TFrmAccountEdit>([](TFrmAccountEdit* edit) {
        QCOMPARE(edit->windowTitle(), QStringLiteral("출납 수정"));
        QCOMPARE(Keyboard::focusOf(edit), edit->codeEdit());
        QCOMPARE(edit->incomeEdit()->text(), QStringLiteral("0"));
        Keyboard::press(edit, Qt::Key_Return); // to the titles grid
        // Enter from the code goes to the titles grid, already on the row's title 0002.
        QCOMPARE(Keyboard::focusOf(edit), static_cast<QWidget*>(edit->picker()->grid()));
        QCOMPARE(edit->picker()->current()->GaejungCode, QStringLiteral("0002"));
        Keyboard::press(edit, Qt::Key_Return); // takes the title
        QCOMPARE(Keyboard::focusOf(edit), edit->textEdit());
        Keyboard::type(edit, QStringLiteral("염색약"));
        Keyboard::press(edit, Qt::Key_Return);
        QCOMPARE(Keyboard::focusOf(edit), edit->expenseEdit());
        // Selecting the old 5000 first makes typing replace it.
        edit->expenseEdit()->selectAll();
        Keyboard::type(edit, "6000");
        QVERIFY(Keyboard::enterUntil(edit, edit->saveButton(), 2));
        Keyboard::press(edit, Qt::Key_Return);
    });
    Keyboard::press(&window, Qt::Key_Return);
    QCOMPARE(m_data->scalar("SELECT \"InOutText\" FROM \"Account\" WHERE \"Num\" = 2").toString(),
             QStringLiteral("염색약"));
    // 20000 - 6000 = 14000; the grid stays on the edited row.
    QCOMPARE(balancesByNum(), (QList<double>{20000, 14000}));
    QCOMPARE(window.grid()->currentIndex().row(), 1);
    QCOMPARE(window.expenseLabel()->text(), QStringLiteral("6,000"));
}

void TestFrmAccount::deleteAsksAndRebuilds()
{
    book("2026-12-14", "0001", "시술수입", 20000, 0);
    book("2026-12-15", "0002", "재료비", 0, 5000);
    book("2026-12-16", "0001", "시술수입", 1000, 0);
    QVERIFY(AccountBook(m_data->db()).rebuildBalances());
    TFrmAccount window(*m_dm, m_data->home().path());
    window.show();
    window.grid()->goToRow(0);
    // The first Delete is answered No and leaves all three rows.
    m_dialogs->setNextAnswer(false);
    Keyboard::press(&window, Qt::Key_Delete);
    // The confirmation text is matched including its \r line breaks.
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("출납내용을 삭제합니다.\r\r정말로 삭제 할까요?"));
    QCOMPARE(window.list()->rowCount(), 3);
    m_dialogs->setNextAnswer(true);
    Keyboard::press(&window, Qt::Key_Delete);
    QCOMPARE(window.list()->rowCount(), 2);
    // Deleting the 20000 income leaves -5000, then -5000 + 1000 = -4000.
    QCOMPARE(balancesByNum(), (QList<double>{-5000, -4000}));
}

void TestFrmAccount::periodDeletionWalksWithEnterAlone()
{
    book("2026-12-14", "0001", "시술수입", 20000, 0);
    book("2026-12-15", "0002", "재료비", 0, 5000);
    book("2026-12-17", "0001", "시술수입", 1000, 0);
    QVERIFY(AccountBook(m_data->db()).rebuildBalances());
    TFrmAccount window(*m_dm, m_data->home().path());
    window.show();
    m_dialogs->setNextAnswer(true);
    onNextDialog<TFrmAcDelete>([](TFrmAcDelete* removal) {
        QCOMPARE(removal->windowTitle(), QStringLiteral("기간 자료 삭제"));
        // Only the to date is changed, to the 15th; the deleted range shown later starts on the
        // 14th.
        QCOMPARE(Keyboard::focusOf(removal), static_cast<QWidget*>(removal->fromEdit()));
        removal->toEdit()->setDate(QDate(2026, 12, 15));
        QVERIFY(Keyboard::enterUntil(removal, removal->deleteButton(), 3));
        Keyboard::press(removal, Qt::Key_Return);
    });
    window.tool("btnPeriodDelete")->trigger();
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("선택한 기간의 자료를 삭제합니다.\r\r삭제 할까요?."));
    // 12-17 is after today's summary row: the balance there is as before.
    QCOMPARE(window.list()->rowCount(), 2);
    // The summary row is listed first because it is dated today, inside the week.
    QCOMPARE(window.list()->at(0).GaejungName, QStringLiteral("자료삭제"));
    QCOMPARE(window.list()->at(0).InOutText, QStringLiteral("2026-12-14~2026-12-15"));
    QCOMPARE(window.list()->at(0).GDate, QStringLiteral("2026-12-16"));
    // The deleted rows' net, 20000 - 5000 = 15000, is carried by the summary row, so the later row
    // reads 15000 + 1000 = 16000.
    QCOMPARE(window.list()->at(0).Janpay, 15000.0);
    QCOMPARE(window.list()->at(1).Janpay, 16000.0);

    // Answering No closes the dialog and deletes nothing.
    m_dialogs->setNextAnswer(false);
    // btnDeleteClick asks the confirmation directly; with No, the summary and the later row
    // remain, two in all.
    onNextDialog<TFrmAcDelete>([](TFrmAcDelete* removal) { removal->btnDeleteClick(); });
    window.tool("btnPeriodDelete")->trigger();
    QCOMPARE(m_data->scalar("SELECT COUNT(*) FROM \"Account\"").toInt(), 2);
}

void TestFrmAccount::titlesAddWithEnterAloneAndStopAfter9999()
{
    TFrmGaejung titles(*m_dm, m_data->home().path());
    titles.show();
    onNextDialog<TFrmGaejungInput>([](TFrmGaejungInput* input) {
        QCOMPARE(input->windowTitle(), QStringLiteral("계정 [등록/수정]"));
        // The next free title code after 0001 and 0002 is 0003, with expense preselected.
        QCOMPARE(input->findChild<QLineEdit*>("edtCode")->text(), QStringLiteral("0003"));
        QCOMPARE(input->kindList()->currentText(), QStringLiteral("지출"));
        QCOMPARE(Keyboard::focusOf(input), input->nameEdit());
        Keyboard::type(input, QStringLiteral("간식비"));
        // Three Enters are allowed to carry focus from the name to OK, which stores the title.
        QVERIFY(Keyboard::enterUntil(input, input->okButton(), 3));
        Keyboard::press(input, Qt::Key_Return);
    });
    Keyboard::press(&titles, Qt::Key_Insert);
    QCOMPARE(
        m_data
            ->scalar("SELECT \"GaejungName\" || \"InorOut\" FROM \"Gaejung\" WHERE \"GaejungCode\" = '0003'")
            .toString(),
        QStringLiteral("간식비지출"));
    // The titles grid moves to the new title.
    QCOMPARE(titles.grid()->currentValue("GaejungCode").toString(), QStringLiteral("0003"));

    addTitle("9999", "마지막", AccountTitle::expense);
    // Insert shows a message naming 9999 and no title is added: still four.
    Keyboard::press(&titles, Qt::Key_Insert);
    QVERIFY(m_dialogs->lastText().contains("9999"));
    QCOMPARE(m_data->scalar("SELECT COUNT(*) FROM \"Gaejung\"").toInt(), 4);

    titles.grid()->goToRow(0);
    m_dialogs->setNextAnswer(true);
    Keyboard::press(&titles, Qt::Key_Delete);
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("계정코드를 삭제하시겠습니까?"));
    // Grid row 0 holds 0001, which the confirmed Delete removes.
    QCOMPARE(m_data->scalar("SELECT COUNT(*) FROM \"Gaejung\" WHERE \"GaejungCode\" = '0001'").toInt(), 0);
}

void TestFrmAccount::printDialogWalksToThePreview()
{
    book("2026-12-14", "0001", "시술수입", 20000, 0);
    TFrmAccount window(*m_dm, m_data->home().path());
    window.show();
    QStringList shown;
    // The presenter hook records each report's title and detail count instead of showing a
    // preview.
    ReportPreview::setPresenterForTesting([&shown](const ReportDocument& document) {
        shown << document.title() + QString::number(document.detailCount());
    });
    onNextDialog<TFrmAccountPrint>([](TFrmAccountPrint* print) {
        // The print dialog takes the window's period, here the week.
        QCOMPARE(print->fromEdit()->date(), QDate(2026, 12, 14));
        QCOMPARE(print->toEdit()->date(), QDate(2026, 12, 20));
        QCOMPARE(Keyboard::focusOf(print), static_cast<QWidget*>(print->reportList()));
        QVERIFY(Keyboard::enterUntil(print, print->printButton(), 4));
        Keyboard::press(print, Qt::Key_Return);
    });
    window.tool("btnPrint")->trigger();
    onNextDialog<TFrmAccountPrint>([](TFrmAccountPrint* print) {
        // Two Downs pick a different report in the list, and F9 prints it as well.
        Keyboard::pressTimes(print, Qt::Key_Down, 2);
        Keyboard::press(print, Qt::Key_F9);
    });
    window.tool("btnPrint")->trigger();
    // Each report lists the single booked row, hence the count 1 after each title.
    QCOMPARE(shown, (QStringList{QStringLiteral("현 금   출 납 부1"), QStringLiteral("계정별 원장1")}));
}

QTEST_MAIN(TestFrmAccount)
#include "TestFrmAccount.moc"
