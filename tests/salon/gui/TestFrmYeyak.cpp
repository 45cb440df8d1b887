/*
 * Tests the reservation list form TFrmYeyak and its entry dialog TFrmYeyakInput against a scratch
 * database opened through TDm. The tests cover the date-range search, keyboard-only entry with a
 * customer lookup, refused times and days, editing and deleting, printing, exporting, and keeping
 * the grid layout. init pins the clock to 2026-12-15 10:00 and seeds three GoMast customers with
 * numbered phones and two Damdang designers. The helper functions send text and keys to the
 * application's focus object, so Hangul text reaches the inner line edits. Modal dialogs are
 * driven through onNextDialog callbacks, and message boxes and file choices go through
 * ScriptedDialogs.
 */
#include "common/Clock.h"
#include "common/gui/DayEdit.h"
#include "data/RowStore.h"
#include "data/TDm.h"
#include "data/TableCatalogue.h"
#include "data/gui/DataGrid.h"
#include "output/ReportDocument.h"
#include "output/gui/ReportPreview.h"
#include "salon/ReservationListModel.h"
#include "salon/Reservations.h"
#include "salon/gui/TFrmYeyak.h"
#include "salon/gui/TFrmYeyakInput.h"
#include "support/ScratchDatabase.h"
#include "support/gui/ModalDialogs.h"
#include "support/gui/ScriptedDialogs.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

namespace {

QWidget* focused()
{
    // This is the focus widget, not the focus object; for date edits and combo boxes the two can
    // differ.
    return QApplication::focusWidget();
}

// The focus widget's name, with its parent's for the inner line edit of a
// combo box ("cmbDamdang/").
QString focusedName()
{
    QWidget* w = focused();
    // Returning "(none)" keeps a comparison printable when nothing has focus.
    if (!w)
        return QStringLiteral("(none)");
    if (w->objectName().isEmpty() && w->parentWidget())
        return w->parentWidget()->objectName() + QLatin1Char('/');
    return w->objectName();
}

// Where a window sends a key: the focus object, which is the inner line
// edit of a date edit or an editable combo box.
QWidget* keyReceiver()
{
    auto* receiver = qobject_cast<QWidget*>(QGuiApplication::focusObject());
    // The focus object need not be a widget; when the cast fails, the focus widget is used
    // instead.
    return receiver ? receiver : focused();
}

// Types text key by key; QTest::keyClicks takes Latin-1 only.
void type(const QString& text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, keyReceiver(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

void press(Qt::Key key)
{
    // keyClick is enough for named keys such as Return, the arrows and Escape.
    QTest::keyClick(keyReceiver(), key);
}

} // namespace

class TestFrmYeyak : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Default dates in both forms are this pinned today.
        Clock::setNowForTesting(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
        m_dialogs = ScriptedDialogs::install();
        // A fresh database for each test, released in cleanup.
        m_data = std::make_unique<ScratchDatabase>();
        QVERIFY(m_data->isOpen());
        m_dm = std::make_unique<TDm>(m_data->db());
        QVERIFY(m_dm->open());
        RowStore store(m_data->db());
        int number = 0;
        // number runs from 1 to 3, so 김민지 gets Gono 00001, Tel 02-100-0001 and Hp 010-200-0001,
        // and so on.
        for (const char* name : {"김민지", "김민수", "박서연"})
            QVERIFY(store
                        .insert(TableCatalogue::get("GoMast"),
                                {{"Gono", QString::number(++number).rightJustified(5, '0')},
                                 {"Name", QString::fromUtf8(name)},
                                 {"Tel", QStringLiteral("02-100-000%1").arg(number)},
                                 {"Hp", QStringLiteral("010-200-000%1").arg(number)}})
                        .ok());
        // Both designers share Code 0001, yet cmbDamdang lists both (count 2 in walkThrough).
        for (const char* name : {"이수진", "최지우"})
            QVERIFY(store
                        .insert(TableCatalogue::get("Damdang"),
                                {{"Code", "0001"}, {"Name", QString::fromUtf8(name)}})
                        .ok());
    }

    void cleanup()
    {
        // Drops the print hook that printsAndExportsTheListAsShown sets.
        ReportPreview::setPresenterForTesting({});
        // m_dm is released before m_data because it was built on m_data's database.
        m_dm.reset();
        m_data.reset();
        Clock::setNowForTesting(std::nullopt);
    }

    void opensOnTodayAndCountsTheRows()
    {
        // Two bookings today and one tomorrow; the default range covers today only.
        add("오늘1", "2026-12-15", "11:00");
        add("오늘2", "2026-12-15", "09:00");
        add("내일", "2026-12-16", "09:00");
        TFrmYeyak form(*m_dm, m_data->home().path());
        form.show();
        QCOMPARE(form.startDateEdit()->date(), QDate(2026, 12, 15));
        QCOMPARE(form.endDateEdit()->date(), QDate(2026, 12, 15));
        QCOMPARE(form.countLabel()->text(), QStringLiteral("자료수 : 2"));
        // The first grid column is kept hidden.
        QVERIFY(form.grid()->isColumnHidden(0));
        // Rows are in time order, so 09:00 comes before 11:00.
        QCOMPARE(form.list()->at(0).Name, QStringLiteral("오늘2"));

        // A range through the year's end also takes tomorrow's booking.
        form.endDateEdit()->setDate(QDate(2026, 12, 31));
        form.findChild<QAction*>("btnSearch")->trigger();
        QCOMPARE(form.countLabel()->text(), QStringLiteral("자료수 : 3"));
        // A start after the end finds nothing, and the message action is disabled with no rows.
        form.startDateEdit()->setDate(QDate(2027, 1, 1));
        form.findChild<QAction*>("btnSearch")->trigger();
        QCOMPARE(form.countLabel()->text(), QStringLiteral("자료수 : 0"));
        QVERIFY(!form.findChild<QAction*>("btnMessage")->isEnabled());
    }

    void addsABookingWithEnterAlone()
    {
        TFrmYeyak form(*m_dm, m_data->home().path());
        form.show();
        form.activateWindow();
        // Insert goes to whatever holds focus, so the test waits until the grid has it.
        QTRY_VERIFY(focused() == form.grid());
        bool walked = false;
        // A failing QCOMPARE returns from walkThrough early and leaves the modal dialog open.
        // reject closes it so that press returns, with walked still false.
        onNextDialog<TFrmYeyakInput>([&walked](TFrmYeyakInput* input) {
            walkThrough(input, &walked);
            if (input->isVisible())
                input->reject(); // a failed step leaves the dialog open
        });
        // Insert on the grid opens the new-booking dialog modally; press returns only after the
        // callback has closed it.
        press(Qt::Key_Insert);
        QVERIFY(walked);

        const Reservation stored = form.list()->at(0);
        QCOMPARE(form.countLabel()->text(), QStringLiteral("자료수 : 1"));
        // Picking 김민지 in the lookup copied her Tel and Hp from GoMast row 00001.
        QCOMPARE(stored.Name, QStringLiteral("김민지"));
        QCOMPARE(stored.Tel, QStringLiteral("02-100-0001"));
        QCOMPARE(stored.Handphone, QStringLiteral("010-200-0001"));
        QCOMPARE(stored.ClinicName, QStringLiteral("매직 스트레이트"));
        QCOMPARE(stored.Damdang, QStringLiteral("최지우"));
        QCOMPARE(stored.Bigo, QStringLiteral("첫 방문"));
        // Enter passed both date fields unchanged, so both hold today. The typed 1430 became
        // 14:30, and 2026-12-15 is a Tuesday, hence 화.
        QCOMPARE(stored.GDate, QStringLiteral("2026-12-15"));
        QCOMPARE(stored.YDate, QStringLiteral("2026-12-15"));
        QCOMPARE(stored.YTime, QStringLiteral("14:30"));
        QCOMPARE(stored.YWeek, QStringLiteral("화"));
        // Reading the Yeyak table directly proves the row was stored, not only added to the model.
        QCOMPARE(m_data->scalar("SELECT \"Name\" FROM \"Yeyak\"").toString(), QStringLiteral("김민지"));
    }

    void lookupWithoutMatchAndABadTimeAreRefused()
    {
        Reservation fresh = Reservations::newReservation(Clock::today());
        TFrmYeyakInput input(*m_dm, fresh, {});
        input.show();
        input.findChild<QLineEdit*>("edtName")->setText(QStringLiteral("없는사람"));
        // The lookup is started directly, without the button.
        input.btnFindClick();
        QCOMPARE(m_dialogs->lastText(), QStringLiteral("등록된 고객이 없습니다."));
        QVERIFY(input.findChild<QTableWidget*>("lstCustomers")->isHidden());

        // Hour 25 is outside the 24-hour clock.
        input.findChild<QLineEdit*>("edtTime")->setText("25:10");
        input.findChild<QPushButton*>("btnOk")->click();
        QVERIFY(m_dialogs->lastText().contains(QStringLiteral("24시간제")));
        QVERIFY(input.isVisible());
        // The refusal puts focus back on the time field.
        QCOMPARE(input.focusWidget()->objectName(), QStringLiteral("edtTime"));
        QCOMPARE(m_data->scalar("SELECT COUNT(*) FROM \"Yeyak\"").toInt(), 0);

        // An empty time is accepted and stored as an empty string.
        input.findChild<QLineEdit*>("edtTime")->clear(); // a booking without a time
        input.findChild<QPushButton*>("btnOk")->click();
        QCOMPARE(input.result(), int(QDialog::Accepted));
        QCOMPARE(m_data->scalar("SELECT \"YTime\" FROM \"Yeyak\"").toString(), QString());
    }

    void impossibleBookingDayIsRefused()
    {
        TFrmYeyakInput input(*m_dm, Reservations::newReservation(Clock::today()), {});
        input.show();
        // The focus checks below need the dialog to be active first.
        QVERIFY(QTest::qWaitForWindowActive(&input));
        QCOMPARE(focusedName(), QStringLiteral("edtGDate"));
        // February 2025 has only 28 days.
        type("2025-02-30");
        press(Qt::Key_Return);
        QCOMPARE(m_dialogs->lastText(), DayEdit::refusalMessage("2025-02-30"));
        QCOMPARE(focusedName(), QStringLiteral("edtGDate"));
        // OK is refused as well, so the dialog stays open with the bad text kept.
        input.findChild<QPushButton*>("btnOk")->click();
        QVERIFY(input.isVisible());
        QCOMPARE(input.findChild<QLineEdit*>("edtGDate")->displayText(), QStringLiteral("2025-02-30"));
        QCOMPARE(m_data->scalar("SELECT COUNT(*) FROM \"Yeyak\"").toInt(), 0);
    }

    // Telephone numbers of the lookup show whole, in their columns.
    void lookupShowsWholeNumbers()
    {
        // Customer No 1 gets longer numbers, including Tel2, which init left unset.
        QVERIFY(RowStore(m_data->db())
                    .update(TableCatalogue::get("GoMast"), "No", 1,
                            {{"Tel", "031-1234-5678"}, {"Hp", "010-1234-5678"}, {"Tel2", "02-1234-5678"}})
                    .ok());
        Reservation fresh = Reservations::newReservation(Clock::today());
        TFrmYeyakInput input(*m_dm, fresh, {});
        input.show();
        input.findChild<QLineEdit*>("edtName")->setText(QStringLiteral("김민지"));
        input.btnFindClick();
        const auto* list = input.findChild<QTableWidget*>("lstCustomers");
        // Only one customer matches the full name.
        QCOMPARE(list->rowCount(), 1);
        const QFontMetrics metrics(list->font());
        for (int column = 1; column < 4; ++column) {
            const QString text = list->item(0, column)->text();
            // Each of columns 1 to 3 must fit its text with 8 pixels to spare; a failure prints
            // the text.
            QVERIFY2(metrics.horizontalAdvance(text) + 8 <= list->columnWidth(column), qPrintable(text));
        }
    }

    void editsAndDeletesTheCurrentRow()
    {
        add("가", "2026-12-15", "10:00");
        add("나", "2026-12-15", "11:00");
        TFrmYeyak form(*m_dm, m_data->home().path());
        form.show();
        // Row 1 holds 나 (11:00).
        form.grid()->setCurrentIndex(form.list()->index(1, 1));
        onNextDialog<TFrmYeyakInput>([](TFrmYeyakInput* input) {
            QCOMPARE(input->windowTitle(), QStringLiteral("예약 수정"));
            QCOMPARE(input->findChild<QLineEdit*>("edtName")->text(), QStringLiteral("나"));
            QCOMPARE(input->findChild<QLineEdit*>("edtTime")->text(), QStringLiteral("11:00"));
            input->findChild<QLineEdit*>("edtTime")->setText("08:15");
            input->findChild<QPushButton*>("btnOk")->click();
        });
        // btnEditClick opens the dialog that the callback fills and confirms.
        form.btnEditClick();
        // After the edit the list is re-sorted, 08:15 before 10:00, and the current index follows
        // the row to 0.
        QCOMPARE(form.list()->at(0).Name, QStringLiteral("나")); // now first by time
        QCOMPARE(form.list()->at(0).YTime, QStringLiteral("08:15"));
        QCOMPARE(form.grid()->currentIndex().row(), 0);

        // The next confirmation is answered No, so nothing is deleted.
        m_dialogs->setNextAnswer(false);
        form.btnDeleteClick();
        QCOMPARE(m_dialogs->lastText(), QStringLiteral("예약 내용을 삭제합니다.\r\r삭제할까요?"));
        QCOMPARE(form.list()->rowCount(), 2);
        m_dialogs->setNextAnswer(true);
        // Yes deletes the current row, 나, which leaves 가.
        form.btnDeleteClick();
        QCOMPARE(form.countLabel()->text(), QStringLiteral("자료수 : 1"));
        QCOMPARE(form.list()->at(0).Name, QStringLiteral("가"));
    }

    void printsAndExportsTheListAsShown()
    {
        add("가", "2026-12-15", "10:00");
        add("나", "2026-12-15", "11:00");
        TFrmYeyak form(*m_dm, m_data->home().path());
        form.show();
        form.grid()->setColumnHidden(10, true); // 비고 hidden by the user

        QString title;
        QStringList cells;
        int rows = 0;
        // The hook receives the document instead of a preview being shown.
        ReportPreview::setPresenterForTesting([&](const ReportDocument& document) {
            title = document.title();
            rows = document.detailCount();
        });
        form.findChild<QAction*>("btnPrint")->trigger();
        QCOMPARE(title, QStringLiteral("예약자 명단"));
        QCOMPARE(rows, 2);

        QTemporaryDir dir;
        // No extension is given, and the file is written as 예약.txt.
        m_dialogs->setNextFile(dir.filePath(QStringLiteral("예약")));
        form.findChild<QAction*>("btnSave")->trigger();
        QFile text(dir.filePath(QStringLiteral("예약.txt")));
        QVERIFY(text.open(QIODevice::ReadOnly));
        // Lines are tab-separated with CRLF endings; the header's nine names leave out the hidden
        // 비고 column.
        const QStringList lines = QString::fromUtf8(text.readAll()).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.first(),
                 QStringLiteral("성명\t전화번호\t이동전화\t접수일\t시술명\t담당자\t예약일\t예약시간\t요일"));
        QVERIFY(lines.at(1).startsWith(QStringLiteral("가\t")));

        // The uppercase XLSX extension is kept as given.
        m_dialogs->setNextFile(dir.filePath(QStringLiteral("예약.XLSX")));
        form.findChild<QAction*>("btnSave")->trigger();
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("예약.XLSX"))));

        // A folder that does not exist brings an error dialog naming the path.
        m_dialogs->setNextFile(dir.filePath(QStringLiteral("없는 폴더/예약.csv")));
        form.findChild<QAction*>("btnSave")->trigger();
        QCOMPARE(m_dialogs->shown().last().kind, QStringLiteral("error"));
        QVERIFY(m_dialogs->lastText().contains(QStringLiteral("없는 폴더/예약.csv")));
    }

    void layoutIsKeptInItsSection()
    {
        {
            TFrmYeyak form(*m_dm, m_data->home().path());
            form.show();
            form.grid()->setColumnWidth(1, 234);
            form.reject();
        }
        // Hanvara.ini in the scratch home gains a [YEYAK] section once the first form is gone.
        QVERIFY(m_data->home().readFile("Hanvara.ini").contains("[YEYAK]"));
        TFrmYeyak again(*m_dm, m_data->home().path());
        // A new form reads the saved width back.
        QCOMPARE(again.grid()->columnWidth(1), 234);
    }

private:
    // Enter through every field of the new booking, "찾기" picking the
    // second of two customers, up to "확인".
    static void walkThrough(TFrmYeyakInput* input, bool* walked)
    {
        // The offscreen platform leaves the list window active under a
        // modal dialog; a window system activates the dialog.
        input->windowHandle()->requestActivate();
        // Wait until the platform's focus window is the dialog before checking widget focus.
        QTRY_COMPARE(QGuiApplication::focusWindow(), input->windowHandle());
        QApplication::setActiveWindow(input);
        QTRY_COMPARE(QApplication::activeWindow(), input);
        QCOMPARE(input->windowTitle(), QStringLiteral("예약 추가"));
        QCOMPARE(focusedName(), QStringLiteral("edtGDate"));
        // The receipt date starts at today.
        QCOMPARE(qobject_cast<QLineEdit*>(focused())->text(), QStringLiteral("2026-12-15"));
        press(Qt::Key_Return);
        QCOMPARE(focusedName(), QStringLiteral("edtYDate"));
        press(Qt::Key_Return);
        QCOMPARE(focusedName(), QStringLiteral("edtTime"));
        type("1430");
        press(Qt::Key_Return);
        QCOMPARE(focusedName(), QStringLiteral("edtName"));
        type(QStringLiteral("김민"));
        press(Qt::Key_Return);
        QCOMPARE(focusedName(), QStringLiteral("btnFind"));
        press(Qt::Key_Return); // "찾기": the two customers named 김민...
        QCOMPARE(focusedName(), QStringLiteral("lstCustomers"));
        // Esc in the lookup closes it, not the dialog; the name is next.
        press(Qt::Key_Escape);
        QVERIFY(input->isVisible());
        QVERIFY(input->findChild<QTableWidget*>("lstCustomers")->isHidden());
        QCOMPARE(focusedName(), QStringLiteral("edtName"));
        // Return on the name goes to btnFind, and Return there opens the lookup again.
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        QCOMPARE(focusedName(), QStringLiteral("lstCustomers"));
        // Two customers match 김민: 김민지 and 김민수.
        QCOMPARE(input->findChild<QTableWidget*>("lstCustomers")->rowCount(), 2);
        press(Qt::Key_Down);
        press(Qt::Key_Return); // ... the second (김민지) is taken
        // Taking a customer skips the phone fields she filled and goes on to the clinic name.
        QCOMPARE(focusedName(), QStringLiteral("edtClinicName"));
        // Back on the taken name, Enter goes on without looking up again.
        for (int i = 0; i < 4; ++i)
            press(Qt::Key_Up);
        QCOMPARE(focusedName(), QStringLiteral("edtName"));
        press(Qt::Key_Return);
        QCOMPARE(focusedName(), QStringLiteral("edtTel"));
        // The lookup stays hidden because the name was not looked up again.
        QVERIFY(input->findChild<QTableWidget*>("lstCustomers")->isHidden());
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        QCOMPARE(focusedName(), QStringLiteral("edtClinicName"));
        type(QStringLiteral("매직 스트레이트"));
        press(Qt::Key_Return);
        // focusedName gives the combo itself, while type sends to the focus object, its inner line
        // edit.
        QCOMPARE(focusedName(), QStringLiteral("cmbDamdang"));
        QCOMPARE(input->findChild<QComboBox*>("cmbDamdang")->count(), 2);
        type(QStringLiteral("최지우"));
        press(Qt::Key_Return);
        QCOMPARE(focusedName(), QStringLiteral("edtBigo"));
        type(QStringLiteral("첫 방문"));
        press(Qt::Key_Return);
        QCOMPARE(focusedName(), QStringLiteral("btnOk"));
        // Return on btnOk accepts and stores the booking; walked is set only when every step
        // passed.
        press(Qt::Key_Return);
        *walked = true;
    }

    void add(const char* name, const char* day, const char* time)
    {
        // newReservation(today) makes today the receipt date.
        Reservation r = Reservations::newReservation(Clock::today());
        r.Name = QString::fromUtf8(name);
        r.YDate = QLatin1String(day);
        r.YTime = QLatin1String(time);
        r.Damdang = QStringLiteral("이수진");
        // Saved directly through Reservations, without the form.
        QVERIFY(Reservations(m_data->db()).save(r).ok());
    }

    // Installed in every init; records message texts, answers and file choices.
    ScriptedDialogs* m_dialogs = nullptr;
    std::unique_ptr<ScratchDatabase> m_data;
    std::unique_ptr<TDm> m_dm;
};

QTEST_MAIN(TestFrmYeyak)
#include "TestFrmYeyak.moc"
