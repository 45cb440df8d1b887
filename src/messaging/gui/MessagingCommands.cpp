/*
 * Registers the message commands. Each handler takes the command context, gathers its recipients
 * or customer from the database or the mailing list, and runs the matching dialog modally. The
 * bulk handlers build their recipient list while reporting to the context's optional progress bar,
 * and openBulk then fills the bar before opening the bulk dialog. Reservation commands read the
 * context's period first and stop when that read fails.
 */
#include "MessagingCommands.h"

#include "TFrmAlarmRules.h"
#include "TFrmOutbox.h"
#include "TFrmSurem.h"
#include "TFrmSuremOnece.h"
#include "TFrmXroshot.h"
#include "common/gui/Dialogs.h"
#include "customers/CustomerRecords.h"
#include "data/TDm.h"
#include "salon/Reservations.h"
#include "settings/CommandIds.h"
#include "shell/gui/CommandTable.h"

#include <QProgressBar>

namespace {

// Tells the caller's progress bar (if any) how far the recipient list is
// read. The list is made from rows already in memory, so it is read on the
// window's thread; the bar repaints itself as its value changes.
std::function<void(int)> progressOf(const CommandContext& context, int total)
{
    QProgressBar* bar = context.progress;
    // Without a bar there is nothing to report, and the empty function is passed on.
    if (!bar)
        return {};
    // At least 1, because a range of 0 to 0 turns a QProgressBar into a busy indicator; with no
    // recipients the bar runs from 0 to 1.
    bar->setRange(0, qMax(total, 1));
    bar->setValue(0);
    return [bar](int read) { bar->setValue(read); };
}

std::optional<QList<Reservation>> periodReservations(const CommandContext& context)
{
    const QString dayFormat = QStringLiteral("yyyy-MM-dd");
    const auto booked
        = Reservations(context.dm.database())
              .list(context.periodStart.toString(dayFormat), context.periodEnd.toString(dayFormat));
    if (!booked) {
        Dialogs::instance().error(context.owner, booked.error());
        // The error is shown here, so callers only check for an empty result.
        return std::nullopt;
    }
    return *booked;
}

void openBulk(const CommandContext& context, SmsMode mode, const QList<SmsRecipient>& recipients)
{
    // The list is complete by now, so the bar shows as full while the dialog runs.
    if (context.progress)
        context.progress->setValue(context.progress->maximum());
    TFrmSurem dialog(context.dm, context.programFolder, mode, recipients, context.owner);
    dialog.exec();
}

} // namespace

void RegisterMessagingCommands(CommandTable& table)
{
    table.add(CommandIds::smsToCustomers, [](const CommandContext& context) {
        // Without a mailing list the bulk dialog still opens, with no recipients.
        const MailingList customers = context.mailingList ? *context.mailingList : MailingList();
        openBulk(context, SmsMode::Customers,
                 SmsRecipients::fromCustomers(customers, progressOf(context, int(customers.size()))));
    });
    table.add(CommandIds::smsToReservations, [](const CommandContext& context) {
        const auto booked = periodReservations(context);
        if (booked)
            openBulk(context, SmsMode::Reservations,
                     SmsRecipients::fromReservations(*booked, progressOf(context, int(booked->size()))));
    });
    table.add(CommandIds::xroshot, [](const CommandContext& context) {
        const auto booked = periodReservations(context);
        // The gateway screen is not opened after a failed read or for an empty period.
        if (!booked || booked->isEmpty())
            return;
        TFrmXroshot dialog(context.dm, context.programFolder, *booked, context.owner);
        dialog.exec();
    });
    table.add(CommandIds::quickSms, [](const CommandContext& context) {
        QString name;
        QString hp;
        // A negative key means no customer: the quick message opens with an empty name and number.
        if (context.customerKey >= 0) {
            const QVariantMap customer = CustomerRecords(context.dm.database()).customer(context.customerKey);
            name = customer.value(QStringLiteral("Name")).toString();
            hp = customer.value(QStringLiteral("Hp")).toString();
        }
        TFrmSuremOnece dialog(context.programFolder, name, hp, context.owner);
        dialog.exec();
    });
    table.add(CommandIds::alarmRules, [](const CommandContext& context) {
        TFrmAlarmRules dialog(context.dm, context.owner);
        dialog.exec();
    });
    table.add(CommandIds::outbox, [](const CommandContext& context) {
        TFrmOutbox window(context.dm, context.programFolder, context.owner);
        window.exec();
    });
}
