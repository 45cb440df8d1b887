/*
 * Drives the reminder rules dialog on a fresh scratch database per test, by keyboard only. It
 * checks that Space ticks the first box and that Enter walks the fields in order to the OK button.
 * F9 stores the values as typed, which are read back through ReminderRules from the same database.
 * A lead of 0 brings a Korean message through the scripted dialogs, focus goes back to the lead
 * field and no AlarmRule row is written.
 */
#include "data/TDm.h"
#include "messaging/ReminderRules.h"
#include "messaging/gui/TFrmAlarmRules.h"
#include "support/ScratchDatabase.h"
#include "support/gui/Keyboard.h"
#include "support/gui/ScriptedDialogs.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The rules dialog by keyboard alone: Space ticks, Enter walks every field
// to "확인", F9 stores; a bad number is refused in Korean with nothing stored.
class TestFrmAlarmRules : public QObject
{
    Q_OBJECT

private:
    // A new database and data module are made for each test in init and dropped in cleanup.
    std::unique_ptr<ScratchDatabase> m_data;
    std::unique_ptr<TDm> m_dm;
    ScriptedDialogs* m_dialogs = nullptr;

    // Counts the stored rules directly, so a refused save can be shown to have written nothing.
    int storedRules() { return m_data->scalar(R"(SELECT COUNT(*) FROM "AlarmRule")").toInt(); }

private slots:
    void init()
    {
        // The scripted dialogs are installed first, so any message the dialog raises is recorded
        // instead of shown.
        m_dialogs = ScriptedDialogs::install();
        m_data = std::make_unique<ScratchDatabase>();
        QVERIFY(m_data->isOpen());
        m_dm = std::make_unique<TDm>(m_data->db());
        QVERIFY(m_dm->open());
    }

    void cleanup()
    {
        // The data module is reset before the database it was opened on.
        m_dm.reset();
        m_data.reset();
    }

    void enterAloneWalksToConfirm()
    {
        TFrmAlarmRules dialog(*m_dm);
        dialog.show();
        // The dialog opens with focus on the reservation tick box.
        QCOMPARE(Keyboard::focusOf(&dialog), dialog.enabledBox(ReminderRule::Kind::Reservation));
        Keyboard::press(&dialog, Qt::Key_Space);
        QStringList visited;
        // Presses Enter at most 30 times until the OK button has focus; on failure the visited
        // names are printed.
        QVERIFY2(Keyboard::enterUntil(&dialog, dialog.okButton(), 30, &visited),
                 qPrintable(visited.join(' ')));
        QCOMPARE(visited.mid(0, 5),
                 QStringList({"chkReservation", "cmbChannelReservation", "edtLead", "cmbLeadUnit",
                              "edtTextReservation"}));
        Keyboard::press(&dialog, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Only the tick was changed, so the other values are the ones the dialog starts with: a
        // lead of 1 day, the second rule off and the third at 60 days.
        const QList<ReminderRule> rules = *ReminderRules(m_data->db()).load();
        QCOMPARE(rules.at(0).enabled, true);
        QCOMPARE(rules.at(0).lead, 1);
        QCOMPARE(rules.at(0).leadInDays, true);
        QCOMPARE(rules.at(1).enabled, false);
        QCOMPARE(rules.at(2).fixedDays, 60);
    }

    void f9StoresWhatWasTyped()
    {
        TFrmAlarmRules dialog(*m_dm);
        dialog.show();
        Keyboard::pressTimes(&dialog, Qt::Key_Return, 2); // over the tick and the channel
        // Ctrl+A selects the lead text so that typing replaces it.
        Keyboard::press(&dialog, Qt::Key_A, Qt::ControlModifier);
        Keyboard::type(&dialog, "3");
        Keyboard::press(&dialog, Qt::Key_Return);
        Keyboard::press(&dialog, Qt::Key_Up, Qt::NoModifier); // the unit list keeps Up: 시간 전
        Keyboard::press(&dialog, Qt::Key_F9);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const ReminderRule reservation = ReminderRules(m_data->db()).load()->at(0);
        QCOMPARE(reservation.lead, 3);
        QCOMPARE(reservation.leadInDays, false);
        // With the unit in hours, a lead of 3 gives 3 hours.
        QCOMPARE(reservation.leadHours(), 3);
    }

    void badNumberRefusedAndNothingStored()
    {
        TFrmAlarmRules dialog(*m_dm);
        dialog.show();
        Keyboard::pressTimes(&dialog, Qt::Key_Return, 2);
        Keyboard::press(&dialog, Qt::Key_A, Qt::ControlModifier);
        // A lead of 0 is below the minimum of 1 hour or 1 day.
        Keyboard::type(&dialog, "0");
        Keyboard::press(&dialog, Qt::Key_F9);
        QCOMPARE(m_dialogs->lastText(), QStringLiteral("예약 알림은 1시간 또는 1일 이상 전에 보냅니다."));
        QVERIFY(dialog.isVisible());
        QCOMPARE(Keyboard::focusOf(&dialog)->objectName(), QStringLiteral("edtLead"));
        // The refusal happens before anything is written.
        QCOMPARE(storedRules(), 0);
    }
};

QTEST_MAIN(TestFrmAlarmRules)
#include "TestFrmAlarmRules.moc"
