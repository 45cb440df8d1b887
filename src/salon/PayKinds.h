#pragma once

#include <QString>

// The payment kinds as visits and sales store them ("입금구분"); every
// reader and writer of those fields compares against these.
namespace PayKinds {

inline const QString cash = QStringLiteral("현금");
inline const QString card = QStringLiteral("신용카드");
inline const QString other = QStringLiteral("기타");
inline const QString freeOfCharge = QStringLiteral("무료"); // a visit paid with points
inline const QString package = QStringLiteral("정액권"); // a visit paid from a prepaid package

} // namespace PayKinds
