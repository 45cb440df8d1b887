/*
 * Drives the analysis window as a user would, through key presses and scripted dialogs, on top of
 * the analysis fixture and a TDm opened on its database. Each test gets a fresh fixture and TDm, a
 * clock pinned to mid-March 2026, and scripted dialogs; cleanup clears the test presenters and the
 * clock. The tests cover choosing a kind, narrowing by conditions, sums, sorting, menu enabling
 * per kind, the designer picker, printing, export, per-kind column layout, address labels and the
 * customer sheet command. Printing goes to presenters installed for the test, which record the
 * title and details instead of showing a preview.
 */
#include "../AnalysisFixture.h"
#include "common/Clock.h"
#include "data/TDm.h"
#include "data/gui/DataGrid.h"
#include "office/gui/OfficeCommands.h"
#include "office/gui/TFrmSelectDamdang.h"
#include "output/ReportDocument.h"
#include "output/gui/ReportPreview.h"
#include "reports/AddressLabelSheet.h"
#include "reports/CustomerSheet.h"
#include "reports/gui/ReportCommands.h"
#include "reports/gui/TFrmAnalyze.h"
#include "reports/gui/TFrmDspSum.h"
#include "reports/gui/TFrmFillter.h"
#include "reports/gui/TFrmLabelPrint.h"
#include "settings/CommandIds.h"
#include "shell/gui/CommandTable.h"
#include "support/gui/Keyboard.h"
#include "support/gui/ModalDialogs.h"
#include "support/gui/ScriptedDialogs.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// What the text-message command received from the analysis.
struct HandedOver
{
    // Customer numbers from the mailing list given to the command, in the order given.
    QStringList numbers;
    // Whether the context's progress bar was visible while the command ran.
    bool withProgress = false;
    int calls = 0;
};

HandedOver& smsReceived()
{
    // A function-local static, shared by every test and kept across them; each call of the command
    // clears the numbers first.
    static HandedOver received;
    return received;
}

} // namespace

class TestFrmAnalyze : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AnalysisFixture> m_fixture;
    std::unique_ptr<TDm> m_dm;
    ScriptedDialogs* m_dialogs = nullptr;

    void addDesigner(const char* name)
    {
        // Code "0001" is used every time, so each test adds at most one designer to its fresh
        // fixture.
        QVERIFY(m_fixture->store.insert(AnalysisFixture::table("Damdang"), {{"Code", "0001"}, {"Name", name}})
                    .ok());
        // Announced so that TDm's users learn the Damdang table changed before the form reads it.
        m_dm->announceChange({"Damdang"});
    }

    // Chooses a kind as the list does when the user picks it.
    static void choose(TFrmAnalyze& form, AnalysisKind kind)
    {
        form.kindBox()->setCurrentIndex(int(kind));
        // Setting the index alone does not run the analysis; the change handler is called
        // directly, as a pick does.
        form.ComboBox1Change();
        QCoreApplication::processEvents(); // the count follows the first screen
    }

    static int rows(TFrmAnalyze& form) { return form.grid()->model()->rowCount(); }

    // Moves the grid's current cell with the arrow keys to the column headed `caption`.
    static bool goToColumn(TFrmAnalyze& form, const QString& caption)
    {
        // Forty presses is enough to cross every column; if the caption is never reached the
        // function returns false.
        for (int i = 0; i < 40; ++i) {
            const QModelIndex current = form.grid()->currentIndex();
            if (current.isValid()
                && form.grid()->model()->headerData(current.column(), Qt::Horizontal).toString() == caption)
                return true;
            Keyboard::press(&form, Qt::Key_Right);
        }
        return false;
    }

    // Answers the condition dialog: the end bound typed, Enter alone from the first field.
    static void answerCondition(const QString& start, const QString& end, QString* title = nullptr)
    {
        onNextDialog<TFrmFillter>([=](TFrmFillter* dialog) {
            if (title)
                *title = dialog->windowTitle();
            QCOMPARE(Keyboard::focusOf(dialog), dialog->edtStart());
            // A null start leaves the field as the dialog filled it; an empty but non-null string
            // would also be set.
            if (!start.isNull())
                dialog->edtStart()->setText(start);
            Keyboard::press(dialog, Qt::Key_Return);
            QCOMPARE(Keyboard::focusOf(dialog), dialog->edtEnd());
            Keyboard::type(dialog, end);
            // Presses Enter up to three times until the apply button has focus, then the final
            // Return applies.
            QVERIFY(Keyboard::enterUntil(dialog, dialog->applyButton(), 3));
            Keyboard::press(dialog, Qt::Key_Return);
        });
    }

private slots:
    void initTestCase()
    {
        RegisterReportCommands(CommandTable::instance());
        RegisterOfficeCommands(CommandTable::instance());
        // Registered after the real command tables, so the text-message command only records what
        // it was handed.
        CommandTable::instance().add(CommandIds::smsToCustomers, [](const CommandContext& context) {
            HandedOver& received = smsReceived();
            ++received.calls;
            received.numbers.clear();
            for (const MailingEntry& e : *context.mailingList)
                received.numbers << e.Gono;
            // Checked inside the command, since the form hides the progress bar again once the
            // command returns.
            received.withProgress = context.progress && context.progress->isVisible();
        });
    }

    void init()
    {
        // Mid-March makes the form default to the first and last day of March.
        Clock::setNowForTesting(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
        m_dialogs = ScriptedDialogs::install();
        // The TDm is released before the fixture whose database it was opened on, and rebuilt
        // after the new fixture exists.
        m_dm.reset();
        m_fixture.reset();
        m_fixture = std::make_unique<AnalysisFixture>();
        m_dm = std::make_unique<TDm>(m_fixture->data.db());
        QVERIFY(m_dm->open());
    }

    void cleanup()
    {
        // Cleared here so a presenter capturing a finished test's locals is never called again.
        ReportPreview::setPresenterForTesting({});
        ReportPreview::setPagedPresenterForTesting({});
        Clock::setNowForTesting(std::nullopt);
    }

    void keyboardKindConditionSumAndHandOver()
    {
        TFrmAnalyze form(*m_dm, m_fixture->data.home().path());
        form.show();
        QCOMPARE(form.kindBox()->currentText(), QString()); // "선택하세요"
        // The default period is the whole month of the pinned date.
        QCOMPARE(form.startDateEdit()->date(), QDate(2026, 3, 1));
        QCOMPARE(form.endDateEdit()->date(), QDate(2026, 3, 31));
        QCOMPARE(Keyboard::focusOf(&form), form.kindBox());
        Keyboard::press(&form, Qt::Key_Down); // 고객 등록 현황
        Keyboard::press(&form, Qt::Key_Down); // 기간 시술 현황
        QCoreApplication::processEvents();
        QCOMPARE(form.kindBox()->currentIndex(), int(AnalysisKind::Visits));
        // Arrow keys only move the selection; the count stays a placeholder until Return.
        QCOMPARE(form.countLabel()->text(), "자료수 : ..."); // passing a kind runs nothing
        Keyboard::press(&form, Qt::Key_Return);
        QCoreApplication::processEvents();
        // Four March visits, a service visit included; QTRY waits because the count is updated
        // later.
        QTRY_COMPARE(form.countLabel()->text(), "자료수 : 4"); // March, the service visit too
        QCOMPARE(Keyboard::focusOf(&form), form.grid());
        QVERIFY(goToColumn(form, "금액"));

        QString title;
        answerCondition({}, "20,000", &title);
        form.menuFilterClick();
        QCOMPARE(title, "조건지정 [ 금액 ]");
        QCOMPARE(form.conditionList()->count(), 1);
        // The typed end bound loses its separator and is paired with the start the dialog
        // supplied.
        QCOMPARE(form.conditionList()->item(0)->text(), "금액  :  (\"10000 <= 조건 <= 20000\")");
        QCoreApplication::processEvents();
        QCOMPARE(rows(form), 2);
        QTRY_COMPARE(form.countLabel()->text(), "자료수 : 2");

        // Cancelling still runs the analysis again, with the same conditions.
        m_fixture->visit("00002", "2026-03-20", "시술", "커트", 15000, "현금", "이민지");
        onNextDialog<TFrmFillter>([](TFrmFillter* dialog) { Keyboard::press(dialog, Qt::Key_Escape); });
        form.menuFilterClick();
        QCOMPARE(form.conditionList()->count(), 1);
        // The new 15,000 visit passes the kept condition, so rows go from 2 to 3 without it being
        // typed again.
        QCOMPARE(rows(form), 3);

        // A numeric bound without digits is refused; the conditions stay.
        answerCondition("abc", "5");
        form.menuFilterClick();
        // The refusal is shown as a warning that mentions digits, and the old condition text stays
        // as it was.
        QCOMPARE(m_dialogs->shown().last().kind, "warn");
        QVERIFY(m_dialogs->lastText().contains("숫자"));
        QCOMPARE(form.conditionList()->item(0)->text(), "금액  :  (\"10000 <= 조건 <= 20000\")");

        QVERIFY(goToColumn(form, "금액"));
        form.updatePopup();
        QVERIFY(form.menuAction("menuSum")->isEnabled());
        onNextDialog<TFrmDspSum>([](TFrmDspSum* dialog) {
            QCOMPARE(dialog->windowTitle(), "필드명[금액]");
            // Three rows sum to 45,000, so the average is 45,000 / 3 = 15,000.
            QCOMPARE(dialog->sumText(), "45,000");
            QCOMPARE(dialog->averageText(), "15,000");
            Keyboard::press(dialog, Qt::Key_Return);
        });
        form.menuSumClick();

        // The argument true sorts descending here, which puts 20,000 in the first row.
        form.menuSortClick(true);
        QCOMPARE(form.grid()->model()->index(0, form.grid()->currentIndex().column()).data().toString(),
                 "20,000");

        form.updatePopup();
        QVERIFY(form.menuAction("menuSurem")->isEnabled());
        QVERIFY(!form.menuAction("menuEmail")->isEnabled()); // nobody registered e-mail here
        form.menuAction("menuSurem")->trigger();
        // Three rows give two customer numbers, so the list holds one entry per customer.
        QCOMPARE(smsReceived().numbers, QStringList({"00001", "00002"}));
        QVERIFY(smsReceived().withProgress);
        // The progress bar was visible during the hand-over and is hidden again afterwards.
        QVERIFY(!form.findChild<QProgressBar*>("ProgressBar")->isVisible());

        form.menuFilterClearClick();
        QCOMPARE(form.conditionList()->count(), 0);
        // Clearing the conditions shows all five March rows, the added visit included.
        QCOMPARE(rows(form), 5);
        form.reject();
    }

    void enablingFollowsTheKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("listing");
        QTest::addColumn<bool>("mailing");
        for (int k = 0; k < AnalysisKinds::count; ++k)
            QTest::addRow("%d", k) << k << (k <= 4) << (k == 0 || k == 1 || k == 2 || k == 4);
    }

    void enablingFollowsTheKind()
    {
        QFETCH(int, kind);
        QFETCH(bool, listing);
        QFETCH(bool, mailing);
        addDesigner("김수진");
        TFrmAnalyze form(*m_dm, m_fixture->data.home().path());
        form.show();
        form.updatePopup();
        // With no kind chosen, the listing and mailing actions start disabled.
        QVERIFY(!form.menuAction("menuFilter")->isEnabled()); // nothing chosen yet
        QVERIFY(!form.menuAction("menuDm")->isEnabled());
        // Only the designer kind opens the picker, answered here with Return to take the designer
        // just added.
        if (kind == int(AnalysisKind::DesignerVisits))
            onNextDialog<TFrmSelectDamdang>(
                [](TFrmSelectDamdang* picker) { Keyboard::press(picker, Qt::Key_Return); });
        choose(form, AnalysisKind(kind));
        QVERIFY(form.session().model().isOpen());
        form.updatePopup();
        QCOMPARE(form.menuAction("menuFilter")->isEnabled(), listing);
        QCOMPARE(form.menuAction("MenuSort")->isEnabled(), listing);
        QCOMPARE(form.menuAction("menuSurem")->isEnabled(), mailing);
        QCOMPARE(form.menuAction("menuDm")->isEnabled(), mailing);
        QCOMPARE(form.tool("btnMessage")->isEnabled(), mailing);
        // Clearing conditions and saving fields stay enabled for every kind.
        QVERIFY(form.menuAction("menuFilterClear")->isEnabled());
        QVERIFY(form.menuAction("MenuFieldSave")->isEnabled());
    }

    void passingTheDesignerKindAsksNothingAndCancellingKeepsTheResult()
    {
        addDesigner("김수진");
        TFrmAnalyze form(*m_dm, m_fixture->data.home().path());
        form.show();
        // Every designer picker that opens is counted and cancelled.
        int pickers = 0;
        QTimer watch;
        // Polls every 10 ms for an open designer picker, counts it and cancels it, so the test
        // never blocks on it.
        connect(&watch, &QTimer::timeout, &form, [&] {
            if (auto* picker = qobject_cast<TFrmSelectDamdang*>(QApplication::activeModalWidget())) {
                ++pickers;
                picker->reject();
            }
        });
        watch.start(10);
        Keyboard::pressTimes(&form, Qt::Key_Down, 2);
        Keyboard::press(&form, Qt::Key_Return);
        QCoreApplication::processEvents();
        QTRY_COMPARE(form.countLabel()->text(), "자료수 : 4");
        form.kindBox()->setFocus();
        Keyboard::pressTimes(&form, Qt::Key_Down, 4); // past 기간 디자이너 시술 현황
        Keyboard::press(&form, Qt::Key_Up);
        QTest::qWait(50);
        // Moving past the designer kind with the arrow keys opens no picker.
        QCOMPARE(pickers, 0);
        QCOMPARE(form.kindBox()->currentIndex(), int(AnalysisKind::DesignerVisits));

        Keyboard::press(&form, Qt::Key_Return);
        // Return on the designer kind opens exactly one picker; after it is cancelled the box goes
        // back to the previous kind.
        QCOMPARE(pickers, 1);
        QCOMPARE(form.kindBox()->currentIndex(), int(AnalysisKind::Visits));
        // The cancelled pick leaves the earlier request and its four rows unchanged, and focus
        // stays on the kind box.
        QCOMPARE(form.session().request().kind, AnalysisKind::Visits);
        QCOMPARE(rows(form), 4);
        QTRY_COMPARE(form.countLabel()->text(), "자료수 : 4");
        QCOMPARE(Keyboard::focusOf(&form), form.kindBox());
    }

    void designerVisitsWithoutDesignersRunNothing()
    {
        TFrmAnalyze form(*m_dm, m_fixture->data.home().path());
        form.show();
        onNextDialog<TFrmSelectDamdang>(
            [](TFrmSelectDamdang* picker) { Keyboard::press(picker, Qt::Key_Return); });
        choose(form, AnalysisKind::DesignerVisits);
        // With no designer to pick, no analysis is opened and the request keeps no designer.
        QVERIFY(!form.session().model().isOpen());
        QVERIFY(form.session().request().designer.isEmpty());
    }

    void printsWithTheTitleAndExports()
    {
        addDesigner("김수진");
        TFrmAnalyze form(*m_dm, m_fixture->data.home().path());
        form.show();
        form.startDateEdit()->setDate(QDate(2026, 3, 1));
        form.endDateEdit()->setDate(QDate(2026, 4, 30));
        onNextDialog<TFrmSelectDamdang>(
            [](TFrmSelectDamdang* picker) { Keyboard::press(picker, Qt::Key_Return); });
        choose(form, AnalysisKind::DesignerVisits);
        QString title;
        QStringList headings;
        int details = 0;
        ReportPreview::setPresenterForTesting([&](const ReportDocument& document) {
            title = document.title();
            details = document.detailCount();
        });
        // Made active so the Alt+P shortcut reaches the form.
        QApplication::setActiveWindow(&form);
        Keyboard::press(&form, Qt::Key_P, Qt::AltModifier);
        // The title carries the designer's name and the chosen period; three of the visits from
        // March to April are hers.
        QCOMPARE(title, "김수진의 시술 내역 [2026-03-01~2026-04-30]");
        QCOMPARE(details, 3);

        choose(form, AnalysisKind::DailyTakings);
        form.BtnPrintClick();
        QCOMPARE(title, "일별 매출 현황[2026-03-01~2026-04-30]");

        QTemporaryDir dir;
        // The next save dialog answers with this path; the upper-case extension still yields
        // comma-separated text.
        m_dialogs->setNextFile(dir.filePath("takings.CSV"));
        form.btnSaveClick();
        // The first five filters are text, CSV, HTML, rich text and Excel, in that order.
        QCOMPARE(m_dialogs->shown().last().filter.split(";;").mid(0, 5),
                 QStringList({"텍스트 파일 (*.txt)", "쉼표 구분자 텍스트 파일 (*.csv)", "HTML 파일 (*.htm)",
                              "서식있는 텍스트 파일(*.rtf)", "엑셀 파일 (*.xls)"}));
        QFile file(dir.filePath("takings.CSV"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY(text.startsWith("연월일,현금시술,카드시술,기타시술,현금판매,카드판매,기타판매,현금합계,"
                                "카드합계,기타합계,합계금액"));
        // Six line ends: the header plus the day rows written for the period.
        QCOMPARE(text.count(QLatin1Char('\n')), 6);
    }

    void layoutIsKeptPerKind()
    {
        {
            TFrmAnalyze form(*m_dm, m_fixture->data.home().path());
            form.show();
            choose(form, AnalysisKind::Visits);
            form.grid()->setColumnWidth(3, 234);
            // Hides the current column, which right after choosing a kind is the first.
            form.menuHideClick(); // the current column (the first) hidden
            // Switching kind first stores the visits' layout, then gives the sales grid default
            // widths.
            choose(form, AnalysisKind::Sales); // saves the visits' layout first
            QCOMPARE(form.grid()->columnWidth(3), form.grid()->horizontalHeader()->defaultSectionSize());
            form.reject();
        }
        // The layout is kept in Hanvara.ini under a section named after the kind, prefixed with
        // "A".
        QVERIFY(m_fixture->data.home().readFile("Hanvara.ini").contains("[A기간 시술 현황]"));
        TFrmAnalyze again(*m_dm, m_fixture->data.home().path());
        again.show();
        choose(again, AnalysisKind::Visits);
        QCOMPARE(again.grid()->columnWidth(3), 234);
        QVERIFY(again.grid()->isColumnHidden(0));
        // Showing all columns brings back the one hidden by the stored layout.
        again.menuViewClick();
        QVERIFY(!again.grid()->isColumnHidden(0));
    }

    void labelsOfTheMailingList()
    {
        TFrmAnalyze form(*m_dm, m_fixture->data.home().path());
        form.show();
        choose(form, AnalysisKind::Customers);
        QStringList names;
        int labels = 0;
        ReportPreview::setPagedPresenterForTesting([&](const PagedReport& report) {
            // The paged presenter receives the label sheet itself, so its labels can be read
            // directly.
            const auto* sheet = dynamic_cast<const AddressLabelSheet*>(&report);
            QVERIFY(sheet);
            labels = int(sheet->labels().size());
            for (const AddressLabel& l : sheet->labels())
                names << l.gname;
        });
        onNextDialog<TFrmLabelPrint>([](TFrmLabelPrint* dialog) {
            QCOMPARE(dialog->windowTitle(), "DM 라벨 출력");
            QCOMPARE(Keyboard::focusOf(dialog), dialog->blanksEdit());
            // Select-all first so the typed 2 replaces the default count of blanks.
            Keyboard::press(dialog, Qt::Key_A, Qt::ControlModifier);
            Keyboard::type(dialog, "2");
            QVERIFY(Keyboard::enterUntil(dialog, dialog->printButton(), 3));
            Keyboard::press(dialog, Qt::Key_Return);
            // Rejected after printing so the dialog closes and the trigger call returns.
            dialog->reject();
        });
        form.updatePopup();
        form.menuAction("menuDm")->trigger();
        // Two blanks and three customers; the blanks carry empty names.
        QCOMPARE(labels, 5); // two blanks, then those who allow mail by postal code
        QCOMPARE(names, QStringList({"", "", "이 다 라", "김가나", "최사아"}));
    }

    void customerSheetFromTheRegister()
    {
        QString title;
        ReportPreview::setPagedPresenterForTesting(
            [&](const PagedReport& report) { title = report.title(); });
        CommandContext context(*m_dm);
        context.customerKey
            = m_fixture->data.scalar("SELECT No FROM GoMast WHERE Gono = '00002'").toLongLong();
        QVERIFY(CommandTable::instance().run(CommandIds::customerSheet, context));
        QCOMPARE(title, "고객정보 및 시술내역");
        // An unknown customer still lets the command run, but it reports an error dialog instead
        // of printing.
        context.customerKey = 999;
        QVERIFY(CommandTable::instance().run(CommandIds::customerSheet, context));
        QCOMPARE(m_dialogs->shown().last().kind, "error");
    }
};

QTEST_MAIN(TestFrmAnalyze)
#include "TestFrmAnalyze.moc"
