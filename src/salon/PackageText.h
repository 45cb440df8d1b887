#pragma once

#include "PrepaidPackage.h"

// How packages read on screen: in lists, on the register's card and in
// questions. Amounts are rounded to the won here only.
namespace PackageText {

QString money(double value); // "20,000"
// "550,000원 충전, 12개월" / "컷트 10회, 기간 제한 없음"
QString kindSummary(const PackageKind& kind);
// "잔액 20,000원" / "잔여 9회"
QString balance(const PrepaidPackage& package);
// "금액권 잔액 20,000원 (2027-11-30까지)"
QString line(const PrepaidPackage& package);

} // namespace PackageText
