#pragma once

#include "salon/Reservation.h"

#include <QList>
#include <QString>
#include <functional>

// A recipient of the message gateway's list.
struct GatewayRecipient
{
    int num = 0;
    bool ticked = true;
    QString name;
    QString mobile;
    QString landline;
};

// One batch of a gateway send: entries "name:number;" one after another.
struct SendBatch
{
    QString list;
    int count = 0;
};

namespace SendBatches {

inline constexpr int maxBatches = 100;
inline constexpr int maxEntries = 100;
inline constexpr int maxListBytes = 3300;

// The people booked in a period who have a usable mobile (more than 9 digits
// from "01") or landline (more than 8 digits from "0"); the name without
// blanks, ":" and ";", "성명없음" when nothing is left.
QList<GatewayRecipient> fromReservations(const QList<Reservation>& reservations,
                                         const std::function<void(int)>& progress = {});

enum class Kind
{
    Sms,
    Tts
};

struct Built
{
    QList<SendBatch> batches; // empty when there is no recipient or too many
    int recipients = 0;
    bool tooMany = false;
};

// The ticked recipients split into batches of at most 100 entries and 3300
// CP949 bytes each. Text messages go to the mobile number only; voice
// messages to the preferred number, else the other.
Built build(const QList<GatewayRecipient>& recipients, Kind kind, bool landlineFirst);

inline const QString tooManyMessage
    = QStringLiteral("동시 전송할 인원수가 허용범위를 초과하였습니다.\n\n분할하여 발송하시기 바랍니다.");

} // namespace SendBatches
