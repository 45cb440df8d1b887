/*
 * Runs each registered messaging command through CommandTable with a CommandContext filled as a
 * calling screen would fill it, then inspects the dialog the command opens. The commands show
 * their dialogs modally, so each check is queued beforehand with whenOpen. whenOpen waits for the
 * dialog, records what the test needs and closes it, and run() can then return. The SMS library
 * calls are answered by a StandinFixture made inside each test, and the database is a
 * ScratchDatabase opened through TDm in init.
 */
#include "../StandinFixture.h"
#include "customers/CustomerRecords.h"
#include "data/TDm.h"
#include "messaging/gui/MessagingCommands.h"
#include "messaging/gui/SmsRecipientGrid.h"
#include "messaging/gui/TFrmSurem.h"
#include "messaging/gui/TFrmSuremOnece.h"
#include "messaging/gui/TFrmXroshot.h"
#include "salon/Reservations.h"
#include "settings/CommandIds.h"
#include "shell/gui/CommandTable.h"
#include "support/ScratchDatabase.h"
#include "support/gui/ScriptedDialogs.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QTableWidget>
#include <QtTest>

// Acts on the dialog of type Dialog once it is the modal window. Unlike
// onNextDialog it keeps watching while the command reads its recipients
// (with the event loop running for the progress display).
template <typename Dialog> void whenOpen(std::function<void(Dialog*)> act)
{
    // The timer has no parent; it deletes itself once the dialog is found.
    auto* timer = new QTimer;
    // Polls every 20 ms; while no modal window is open, or another kind is, the cast fails and the
    // timer keeps waiting.
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            // Stopped before act runs, so the dialog is handled once even if act spins the event
            // loop.
            timer->stop();
            timer->deleteLater();
            act(dialog);
            // Skipped when act already closed the dialog; otherwise the reject lets the command's
            // dialog return.
            if (dialog->isVisible())
                dialog->reject();
        }
    });
    timer->start(20);
}

// The messaging commands as other screens run them: a mailing list, a
// period of the reservation book, the register's current customer.
class TestMessagingCommands : public QObject
{
    Q_OBJECT

private slots:
    // Registered once for the whole run; every test uses the same singleton table.
    void initTestCase() { RegisterMessagingCommands(CommandTable::instance()); }
    void init()
    {
        ScriptedDialogs::install();
        m_data = std::make_unique<ScratchDatabase>();
        QVERIFY(m_data->isOpen());
        m_dm = std::make_unique<TDm>(m_data->db());
        QVERIFY(m_dm->open());
    }
    void cleanup()
    {
        m_dm.reset();
        m_data.reset();
    }

    void everyCommandIsRegistered()
    {
        for (const QString& id : {CommandIds::smsToCustomers, CommandIds::smsToReservations,
                                  CommandIds::xroshot, CommandIds::quickSms})
            QVERIFY2(CommandTable::instance().has(id), qPrintable(id));
    }

    // Three entries, one with a landline number: the grid keeps the two mobile numbers, and the
    // progress bar ends at its maximum.
    void customersOfAMailingList()
    {
        StandinFixture standins;
        MailingList list(3);
        list[0].Name = QStringLiteral("가");
        list[0].Hp = QStringLiteral("01011112222");
        list[1].Name = QStringLiteral("나");
        list[1].Hp = QStringLiteral("0212345678");
        list[2].Name = QStringLiteral("다");
        list[2].Hp = QStringLiteral("01033334444");
        QProgressBar progress;
        CommandContext context(*m_dm);
        context.programFolder = standins.folder();
        context.mailingList = &list;
        context.progress = &progress;
        int rows = -1;
        whenOpen<TFrmSurem>([&](TFrmSurem* dialog) {
            rows = dialog->grid()->rowCount();
            dialog->reject();
        });
        QVERIFY(CommandTable::instance().run(CommandIds::smsToCustomers, context));
        QCOMPARE(rows, 2);
        QCOMPARE(progress.value(), progress.maximum());
    }

    void reservationsOfThePeriod()
    {
        StandinFixture standins;
        Reservations book(m_dm->database());
        // Three days in a row with the first before the period start, so the period keeps the last
        // two.
        for (const auto& [day, hp] :
             {std::pair{"2026-12-14", "01011112222"}, std::pair{"2026-12-15", "01033334444"},
              std::pair{"2026-12-16", "01055556666"}}) {
            Reservation r = Reservations::newReservation(QDate(2026, 12, 1));
            r.Name = QStringLiteral("예약");
            r.Handphone = QString::fromLatin1(hp);
            r.YDate = QString::fromLatin1(day);
            r.YTime = QStringLiteral("10:00");
            QVERIFY(book.save(r).ok());
        }
        CommandContext context(*m_dm);
        context.programFolder = standins.folder();
        context.periodStart = QDate(2026, 12, 15);
        context.periodEnd = QDate(2026, 12, 16);
        QStringList phones;
        QString day;
        whenOpen<TFrmSurem>([&](TFrmSurem* dialog) {
            for (const SmsRecipient& r : dialog->grid()->recipients())
                phones << r.phone();
            // Column 6 shows the reservation's day and time in the grid's own format.
            day = dialog->grid()->item(0, 6)->text();
            dialog->reject();
        });
        QVERIFY(CommandTable::instance().run(CommandIds::smsToReservations, context));
        QCOMPARE(phones, QStringList({"01033334444", "01055556666"}));
        QCOMPARE(day, QStringLiteral("12월15일 10:00"));

        // The gateway command gets the same period; its grid fills only when the read button is
        // clicked.
        int listed = -1;
        whenOpen<TFrmXroshot>([&](TFrmXroshot* dialog) {
            dialog->btnReadClick();
            listed = dialog->grid()->rowCount();
            dialog->reject();
        });
        QVERIFY(CommandTable::instance().run(CommandIds::xroshot, context));
        QCOMPARE(listed, 2);
    }

    void quickMessageToTheCurrentCustomer()
    {
        StandinFixture standins;
        // The name has a trailing space and the mobile has dashes; the quick dialog must show the
        // name trimmed and the number split into its three parts.
        const Result<qint64> no
            = CustomerRecords(m_dm->database())
                  .insertCustomer({{QStringLiteral("Gono"), QStringLiteral("00001")},
                                   {QStringLiteral("Name"), QStringLiteral("김미영 ")},
                                   {QStringLiteral("Hp"), QStringLiteral("010-9876-5432")}});
        QVERIFY2(no.ok(), qPrintable(no.error()));
        CommandContext context(*m_dm);
        context.programFolder = standins.folder();
        // The new row's key stands for the register's current customer.
        context.customerKey = *no;
        QStringList fields;
        whenOpen<TFrmSuremOnece>([&](TFrmSuremOnece* dialog) {
            for (const char* name : {"edtName", "edtTo1", "edtTo2", "edtTo3"})
                fields << dialog->findChild<QLineEdit*>(QLatin1String(name))->text();
            dialog->reject();
        });
        QVERIFY(CommandTable::instance().run(CommandIds::quickSms, context));
        QCOMPARE(fields, QStringList({"김미영", "010", "9876", "5432"}));
    }

private:
    std::unique_ptr<ScratchDatabase> m_data;
    std::unique_ptr<TDm> m_dm;
};

QTEST_MAIN(TestMessagingCommands)
#include "TestMessagingCommands.moc"
