/*
 * Drives the attendance screen, its time entry, greeting and print chooser through Qt Test against
 * a scratch database holding two designers, with the clock pinned to one morning. init installs
 * scripted dialogs and a recording clock setter before any form is built, so questions are
 * answered from the script and recorded. cleanup removes those hooks and drops the data module
 * before its database. Dialogs that open inside an action are answered by handlers queued with
 * onNextDialog before that action. Results are read back from the Damdang and Worktime tables and
 * from the form's grids.
 */
#include "app/SystemClockSetter.h"
#include "app/TimeServerSync.h"
#include "app/gui/ProgramCommandTable.h"
#include "common/Clock.h"
#include "common/gui/DayEdit.h"
#include "data/TDm.h"
#include "data/gui/DataGrid.h"
#include "office/Attendance.h"
#include "office/Designers.h"
#include "office/gui/TFrmCheck.h"
#include "office/gui/TFrmCheckMessage.h"
#include "office/gui/TFrmCheckPrnSelect.h"
#include "office/gui/TFrmTimeSelect.h"
#include "output/gui/ReportPreview.h"
#include "settings/CommandIds.h"
#include "shell/gui/CommandTable.h"
#include "support/RecordingClockSetter.h"
#include "support/ScratchDatabase.h"
#include "support/gui/Keyboard.h"
#include "support/gui/ModalDialogs.h"
#include "support/gui/ScriptedDialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Every check-in and check-out here happens at this moment unless a test moves the clock, so
// 09:00:10 is the time the greeting and the InTime column are expected to show.
const QDateTime morning(QDate(2026, 12, 15), QTime(9, 0, 10));
// The first question is expected on check-in while the designer's last row has no check-out, the
// second on check-out without an open check-in; the \r\r breaks are part of the compared texts.
const QString notCheckedOut = QStringLiteral("퇴근 체크를 하지 않았습니다.\r\r 퇴근처리를 하시겠습니까?");
const QString notCheckedIn = QStringLiteral("출근 체크를 하지 않았습니다.\r\r출근 체크를 하시겠습니까?");

// Closes the greeting by clicking its countdown; `lines` gets its texts.
void answerGreeting(QStringList* lines)
{
    // Queued before the button press, the handler runs while the greeting is open; the order of
    // the names here fixes the order the test compares: name, time, greeting, countdown.
    onNextDialog<TFrmCheckMessage>([lines](TFrmCheckMessage* message) {
        for (const char* name : {"lblName", "lblTime", "lblGreeting", "lblCountdown"})
            *lines << message->findChild<QLabel*>(name)->text();
        QTest::mouseClick(message->countdownLabel(), Qt::LeftButton);
    });
}

// Types the moment into the time entry with the keyboard: the date, Enter,
// the time, Enter.
void answerTimeEntry(const QString& date, const QString& time)
{
    onNextDialog<TFrmTimeSelect>([date, time](TFrmTimeSelect* entry) {
        // The entry is expected to open with the date field focused, and Enter on the date to move
        // focus to the time field.
        QCOMPARE(Keyboard::focusOf(entry), entry->dateEdit());
        Keyboard::type(entry, date);
        Keyboard::press(entry, Qt::Key_Return);
        QCOMPARE(Keyboard::focusOf(entry), entry->timeEdit());
        // The time field starts as 00:00; putting the cursor at its start lets four typed digits
        // fill hour and minutes, so "1930" is expected back as 19:30:00.
        entry->timeEdit()->setCursorPosition(0);
        Keyboard::type(entry, time);
        Keyboard::press(entry, Qt::Key_Return);
    });
}

// Whether the text of a designer's row is drawn in blue (while another row is current).
bool drawnInBlue(TFrmCheck& form, int row)
{
    // Grabs the viewport as an image and scans only the pixel rows of the given row, stopping at
    // the image bottom when the row is partly scrolled out.
    DataGrid* grid = form.designerGrid();
    const QImage image = grid->viewport()->grab().toImage();
    const int top = grid->rowViewportPosition(row);
    for (int y = top; y < top + grid->rowHeight(row) && y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // A pixel counts as blue when blue is above 180 and red and green are both below 90;
            // one such pixel is enough.
            if (c.blue() > 180 && c.red() < 90 && c.green() < 90)
                return true;
        }
    return false;
}

} // namespace

class TestFrmCheck : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensWithoutWaitingOnTheTimeServer();
    void checkInAndOutFromTheKeyboard();
    void secondCheckInOffersTheMissingCheckOut();
    void checkOutWithoutCheckInOffersTheMissingCheckIn();
    void timeEntryRefusesWrongTimesAndStaysOpen();
    void greetingCountsDownAndClosesItself();
    void chooserWalksToPrintWithEnter();
    void personalSheetForAnUnknownNameHasNoRows();

private:
    // The tests expect aKey to hold the Num of the designer's open Worktime row while clocked in
    // and -1 otherwise.
    int aKey(qint64 no) const
    {
        return m_data->scalar("SELECT \"aKey\" FROM \"Damdang\" WHERE \"No\" = ?", {no}).toInt();
    }
    QVariant lastRow(const char* field) const
    {
        // Ordering by Num descending makes the scalar read the newest Worktime row.
        return m_data->scalar(QStringLiteral("SELECT \"%1\" FROM \"Worktime\" ORDER BY \"Num\" DESC")
                                  .arg(QLatin1String(field)));
    }
    int rows() const { return m_data->scalar("SELECT COUNT(*) FROM \"Worktime\"").toInt(); }
    void pressButton(TFrmCheck& form, QPushButton* button);

    ScriptedDialogs* m_dialogs = nullptr;
    std::unique_ptr<ScratchDatabase> m_data;
    std::unique_ptr<TDm> m_dm;
    qint64 m_minji = 0;
    qint64 m_seojun = 0;
};

void TestFrmCheck::init()
{
    m_dialogs = ScriptedDialogs::install();
    RecordingClockSetter::install(false);
    Clock::setNowForTesting(morning);
    m_data = std::make_unique<ScratchDatabase>();
    QVERIFY(m_data->isOpen());
    // An empty SNTP server entry is the default for every test; only the time-server test rewrites
    // it with an address.
    QVERIFY(m_data->home().writeFile("Hanvara.ini", "[SNTP]\nSERVER=\n"));
    Designers designers(m_data->db());
    // The conditional store target puts the first saved id in m_minji while it is still 0 and the
    // second in m_seojun, which relies on the first id being nonzero.
    for (const char* name : {"김민지", "이서준"}) {
        Designer d = *designers.newDesigner();
        d.Name = QString::fromUtf8(name);
        (m_minji ? m_seojun : m_minji) = *designers.save(d);
    }
    m_dm = std::make_unique<TDm>(m_data->db());
    QVERIFY(m_dm->open());
}

void TestFrmCheck::cleanup()
{
    // The test hooks are cleared first, then the data module is reset before the scratch database
    // it was built on.
    ReportPreview::setPresenterForTesting({});
    SystemClockSetter::install(nullptr);
    Clock::setNowForTesting(std::nullopt);
    m_dm.reset();
    m_data.reset();
}

// Tabs from the designer grid to the button and presses Space on it.
void TestFrmCheck::pressButton(TFrmCheck& form, QPushButton* button)
{
    // Starting from the designer grid, at most four Tabs are tried before the focus is compared
    // with the button, so the button must be within four Tab stops.
    form.designerGrid()->setFocus();
    for (int i = 0; i < 4 && Keyboard::focusOf(&form) != button; ++i)
        Keyboard::press(&form, Qt::Key_Tab);
    QCOMPARE(Keyboard::focusOf(&form), button);
    Keyboard::press(&form, Qt::Key_Space);
}

void TestFrmCheck::opensWithoutWaitingOnTheTimeServer()
{
    // Nothing answers on the loopback address: the request runs into its timeout.
    QVERIFY(m_data->home().writeFile("Hanvara.ini", "[SNTP]\nSERVER=127.0.0.1\n"));
    // Fills the command table so the attendance command can be run the way the program opens the
    // screen.
    RegisterProgramCommands();
    bool wasRunning = false;
    bool finished = false;
    int designers = 0;
    // The handler runs while the screen is modal inside run(); isRunning() sampled there shows the
    // window appeared before the server answered, then up to 5000 ms are allowed for the timeout
    // to end the request before the screen is closed.
    onNextDialog<TFrmCheck>([&](TFrmCheck* form) {
        auto* sync = form->findChild<TimeServerSync*>();
        QVERIFY(sync);
        wasRunning = sync->isRunning(); // the screen is there before the answer
        designers = form->designerGrid()->model()->rowCount();
        QSignalSpy done(sync, &TimeServerSync::finished);
        finished = done.wait(5000);
        form->reject();
    });
    CommandContext context(*m_dm);
    context.programFolder = m_data->home().path();
    QVERIFY(CommandTable::instance().run(CommandIds::attendance, context));
    QVERIFY(wasRunning);
    QVERIFY(finished);
    QCOMPARE(designers, 2);
    // A request that times out must leave the clock setter without any recorded moment.
    QVERIFY(RecordingClockSetter::moments.isEmpty());
    QVERIFY(m_dialogs->shown().isEmpty()); // failures are silent
}

void TestFrmCheck::checkInAndOutFromTheKeyboard()
{
    TFrmCheck form(*m_dm, {});
    form.show();
    Keyboard::press(&form, Qt::Key_Down); // the second designer
    QCOMPARE(form.designerGrid()->currentValue("Name").toString(), QStringLiteral("이서준"));
    // The second line edit of the form is expected to follow the current designer's name.
    QCOMPARE(form.findChildren<QLineEdit*>().at(1)->text(), QStringLiteral("이서준"));

    QStringList greeting;
    answerGreeting(&greeting);
    pressButton(form, form.checkInButton());
    QCOMPARE(greeting,
             (QStringList{"이서준 님", "2026-12-15 09:00:10", "즐거운 하루 보내세요",
                          "3초후에 자동으로 사라집니다."}));
    // After check-in the designer's aKey points at the new Worktime row while the other designer
    // stays at -1.
    QCOMPARE(aKey(m_seojun), lastRow("Num").toInt());
    QCOMPARE(aKey(m_minji), -1);
    QCOMPARE(form.attendanceGrid()->model()->rowCount(), 1);
    QCOMPARE(form.attendanceGrid()->currentValue("InTime").toString(), QStringLiteral("2026-12-15 09:00:10"));
    form.designerGrid()->setFocus();
    // Moving to the first row takes the highlight off row 1 so its own text colour can be checked;
    // the Down that follows makes the second designer current again for the check-out.
    Keyboard::press(&form, Qt::Key_Up); // the first designer
    QVERIFY(!drawnInBlue(form, 0));
    QVERIFY(drawnInBlue(form, 1)); // clocked in
    Keyboard::press(&form, Qt::Key_Down);

    // Adding 8 h 30 min gives 17:30:10; with the check-in at 09:00:10, Workhour comes to 8.5.
    Clock::setNowForTesting(morning.addSecs(8 * 3600 + 30 * 60));
    greeting.clear();
    answerGreeting(&greeting);
    pressButton(form, form.checkOutButton());
    QCOMPARE(greeting.value(2), QStringLiteral("안녕히 가십시요"));
    QCOMPARE(aKey(m_seojun), -1);
    QCOMPARE(lastRow("OutTime").toString(), QStringLiteral("2026-12-15 17:30:10"));
    QCOMPARE(lastRow("Workhour").toDouble(), 8.5);
    QCOMPARE(form.attendanceGrid()->currentValue("Workhour").toDouble(), 8.5);
    QVERIFY(m_dialogs->shown().isEmpty());

    // After the four buttons Tab reaches the history.
    form.designerGrid()->setFocus();
    Keyboard::pressTimes(&form, Qt::Key_Tab, 5);
    QCOMPARE(Keyboard::focusOf(&form), form.attendanceGrid());
}

void TestFrmCheck::secondCheckInOffersTheMissingCheckOut()
{
    // The open check-in from the day before is written straight to the database, and
    // announceChange is called before the form is built.
    QVERIFY(Attendance(m_data->db()).checkIn(m_minji, morning.addDays(-1)));
    m_dm->announceChange({});
    TFrmCheck form(*m_dm, {});
    form.show();

    // Answering No leaves the old open row and adds no new one.
    m_dialogs->setNextAnswer(false);
    form.btnInClick();
    QCOMPARE(m_dialogs->lastText(), notCheckedOut);
    QCOMPARE(rows(), 1);

    m_dialogs->setNextAnswer(true);
    // Answering Yes opens the time entry, where the previous day's row is closed at 19:30.
    answerTimeEntry(QStringLiteral("2026-12-14"), QStringLiteral("1930"));
    form.btnInClick();
    QCOMPARE(rows(), 1); // no second open row
    QCOMPARE(lastRow("OutTime").toString(), QStringLiteral("2026-12-14 19:30:00"));
    // 09:00:10 to 19:30:00 is 10 h 29 min 50 s; WorkTime is expected in whole minutes, 629, with
    // the 50 seconds dropped.
    QCOMPARE(lastRow("WorkTime").toDouble(), 629.0); // from 09:00:10
    QCOMPARE(aKey(m_minji), -1); // "출근" must be pressed once more
}

void TestFrmCheck::checkOutWithoutCheckInOffersTheMissingCheckIn()
{
    TFrmCheck form(*m_dm, {});
    form.show();
    // Yes to the missing check-in question opens the time entry, where 08:30 becomes the check-in;
    // no check-out is written, so the row stays open.
    m_dialogs->setNextAnswer(true);
    answerTimeEntry(QStringLiteral("2026-12-15"), QStringLiteral("0830"));
    form.btnOutClick();
    QCOMPARE(m_dialogs->texts(), QStringList{notCheckedIn});
    QCOMPARE(lastRow("InTime").toString(), QStringLiteral("2026-12-15 08:30:00"));
    QCOMPARE(lastRow("OutTime").toString(), QString());
    QCOMPARE(aKey(m_minji), lastRow("Num").toInt()); // clocked in, not yet out
}

void TestFrmCheck::timeEntryRefusesWrongTimesAndStaysOpen()
{
    TFrmTimeSelect entry(*m_dm, m_minji);
    entry.show();
    QVERIFY(entry.dateEdit()->isBlank());
    QCOMPARE(entry.timeEdit()->text(), QStringLiteral("00:00"));
    // On a blank date the first Enter moves focus to the time field and the second applies, which
    // is refused with the date message while the window stays open.
    Keyboard::press(&entry, Qt::Key_Return);
    Keyboard::press(&entry, Qt::Key_Return);
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("날짜를 정확히 입력하세요"));
    QVERIFY(entry.isVisible());

    entry.dateEdit()->setText(QStringLiteral("2026-12-15"));
    // Hour 25 and minute 75 are each refused, and no Worktime row is written.
    for (const char* wrong : {"2500", "0975"}) {
        entry.timeEdit()->setText(QLatin1String(wrong));
        entry.btnApplyClick();
        QCOMPARE(m_dialogs->lastText(), QStringLiteral("시간을 정확히 입력하세요"));
        QVERIFY(entry.isVisible());
    }
    QCOMPARE(rows(), 0);
    entry.timeEdit()->setText(QStringLiteral("0959"));
    entry.btnApplyClick();
    // A valid time hides the entry and writes the check-in for the designer it was built for.
    QVERIFY(!entry.isVisible());
    QCOMPARE(lastRow("InTime").toString(), QStringLiteral("2026-12-15 09:59:00"));
}

void TestFrmCheck::greetingCountsDownAndClosesItself()
{
    TFrmCheckMessage message(QStringLiteral("김민지"), QStringLiteral("2026-12-15 09:00:10"),
                             QStringLiteral("즐거운 하루 보내세요"));
    message.show();
    QCOMPARE(message.countdownLabel()->text(), QStringLiteral("3초후에 자동으로 사라집니다."));
    // The countdown drops from 3 to 2 within 2 s, and the dialog then closes itself as Accepted
    // within 3 s.
    QTRY_COMPARE_WITH_TIMEOUT(message.countdownLabel()->text(),
                              QStringLiteral("2초후에 자동으로 사라집니다."), 2000);
    QTRY_VERIFY_WITH_TIMEOUT(!message.isVisible(), 3000);
    QCOMPARE(message.result(), int(QDialog::Accepted));
}

void TestFrmCheck::chooserWalksToPrintWithEnter()
{
    // One finished check-in and check-out an hour apart gives the report exactly one detail line.
    QVERIFY(Attendance(m_data->db()).checkIn(m_minji, morning));
    QVERIFY(Attendance(m_data->db()).checkOut(m_minji, morning.addSecs(3600)));
    QString title;
    int details = 0;
    ReportPreview::setPresenterForTesting([&](const ReportDocument& document) {
        title = document.title();
        details = document.detailCount();
    });
    TFrmCheckPrnSelect chooser(*m_dm, QStringLiteral("김민지"));
    chooser.show();
    // The chooser opens on the date field set to the clock's day; up to three Enters must reach
    // the print button.
    QCOMPARE(Keyboard::focusOf(&chooser), chooser.dateEdit());
    QCOMPARE(chooser.dateEdit()->date(), morning.date());
    QVERIFY(Keyboard::enterUntil(&chooser, chooser.printButton(), 3));
    Keyboard::press(&chooser, Qt::Key_Return);
    QCOMPARE(title, QStringLiteral("출 퇴 근   기 록 부"));
    QCOMPARE(details, 1);
    // Printing goes to the test presenter and leaves the chooser open.
    QVERIFY(chooser.isVisible()); // open for the next report

    // The monthly totals, chosen with the arrow keys among the choices.
    TFrmCheckPrnSelect second(*m_dm, QStringLiteral("김민지"));
    second.show();
    // Enter moves from the date to the report list, where two Downs select the third choice, the
    // monthly totals.
    Keyboard::press(&second, Qt::Key_Return);
    QCOMPARE(Keyboard::focusOf(&second), second.choiceList());
    Keyboard::pressTimes(&second, Qt::Key_Down, 2);
    QCOMPARE(second.choiceList()->currentText(), QStringLiteral("월간 근무시간 결산"));
    Keyboard::press(&second, Qt::Key_Return);
    QCOMPARE(Keyboard::focusOf(&second), second.printButton());
    Keyboard::press(&second, Qt::Key_Return);
    // The expected title covers one month ending on the clock's day and starting the day after the
    // same day of the month before.
    QCOMPARE(title, QStringLiteral("월 근무 합계표[2026-11-16~2026-12-15]"));
    QVERIFY(m_dialogs->shown().isEmpty());
}

void TestFrmCheck::personalSheetForAnUnknownNameHasNoRows()
{
    QVERIFY(Attendance(m_data->db()).checkIn(m_minji, morning));
    bool presented = false;
    ReportPreview::setPresenterForTesting([&](const ReportDocument&) { presented = true; });
    TFrmCheckPrnSelect chooser(*m_dm, QStringLiteral("김민지"));
    // The list index is taken from the Kind value, so the list order is expected to match that
    // enum.
    chooser.choiceList()->setCurrentIndex(int(AttendanceReports::Kind::PersonalSheet));

    // A cancelled name prompt leaves the prompt as the only dialog shown and prints nothing.
    m_dialogs->setNextInput(std::nullopt); // cancelled: nothing
    chooser.btnPrintClick();
    QCOMPARE(m_dialogs->shown().size(), 1);
    QCOMPARE(m_dialogs->shown().first().kind, QStringLiteral("input"));

    // A name that matches no designer gets the no-information message and no preview.
    m_dialogs->setNextInput(QStringLiteral("홍길동"));
    chooser.btnPrintClick();
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("정보가 없습니다."));
    QVERIFY(!presented);

    m_dialogs->setNextInput(QStringLiteral("김민지"));
    chooser.btnPrintClick();
    QVERIFY(presented);
}

QTEST_MAIN(TestFrmCheck)
#include "TestFrmCheck.moc"
