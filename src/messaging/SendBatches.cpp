/*
 * Turns reservations into numbered gateway recipients and packs the ticked ones into
 * "name:number;" lists split across batches. build starts a new batch when the current one reaches
 * maxEntries or the next entry would pass maxListBytes, and gives up entirely past maxBatches.
 */
#include "SendBatches.h"

#include "SmsRecipients.h"
#include "common/Cp949.h"
#include "common/TextOps.h"

namespace SendBatches {
QList<GatewayRecipient> fromReservations(const QList<Reservation>& reservations,
                                         const std::function<void(int)>& progress)
{
    QList<GatewayRecipient> rows;
    int read = 0;
    for (const Reservation& reservation : reservations) {
        if (progress)
            progress(++read);
        GatewayRecipient recipient;
        recipient.name = reservation.Name;
        // Spaces and the ":" and ";" separators are removed so a name cannot break the list; an
        // emptied name becomes "성명없음".
        recipient.name.remove(QLatin1Char(' ')).remove(QLatin1Char(':')).remove(QLatin1Char(';'));
        if (recipient.name.isEmpty())
            recipient.name = QStringLiteral("성명없음");
        const QString landline = digitsOf(reservation.Tel);
        // A landline must be over 8 digits and start with 0, a mobile over 9 digits and start with
        // 01. A reservation with neither is left out, and num counts only the rows kept.
        if (landline.size() > 8 && landline.startsWith(QLatin1Char('0')))
            recipient.landline = landline;
        const QString mobile = digitsOf(reservation.Handphone);
        if (mobile.size() > 9 && mobile.startsWith(QLatin1String("01")))
            recipient.mobile = mobile;
        if (recipient.landline.isEmpty() && recipient.mobile.isEmpty())
            continue;
        recipient.num = int(rows.size()) + 1;
        rows.append(recipient);
    }
    return rows;
}

Built build(const QList<GatewayRecipient>& recipients, Kind kind, bool landlineFirst)
{
    Built built;
    QList<SendBatch> batches(1);
    int listBytes = 0;
    for (const GatewayRecipient& recipient : recipients) {
        if (!recipient.ticked)
            continue;
        QString number = recipient.mobile;
        // Only TTS may fall back to the other number; other kinds use the mobile alone and skip
        // recipients without one.
        if (kind == Kind::Tts) {
            const QString& preferred = landlineFirst ? recipient.landline : recipient.mobile;
            const QString& other = landlineFirst ? recipient.mobile : recipient.landline;
            number = preferred.isEmpty() ? other : preferred;
        }
        if (number.isEmpty())
            continue;
        const QString entry = recipient.name + QLatin1Char(':') + number + QLatin1Char(';');
        const int entryBytes = Cp949::byteLength(entry);
        // A batch's first entry is taken even when it alone is longer than maxListBytes.
        if (batches.last().count >= maxEntries
            || (batches.last().count > 0 && listBytes + entryBytes > maxListBytes)) {
            if (batches.size() >= maxBatches) {
                // Too many batches empties the result: no recipients and no batches.
                built.tooMany = true;
                built.recipients = 0;
                return built;
            }
            batches.append(SendBatch{});
            listBytes = 0;
        }
        batches.last().list += entry;
        ++batches.last().count;
        listBytes += entryBytes;
        ++built.recipients;
    }
    if (built.recipients > 0)
        built.batches = batches;
    return built;
}

} // namespace SendBatches
