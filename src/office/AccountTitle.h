#pragma once

#include <QString>

// One account title (table Gaejung): a kind of income or of cost.
struct AccountTitle
{
    static inline const QString income = QStringLiteral("수입");
    static inline const QString expense = QStringLiteral("지출");

    qint64 No = 0; // 0 for a title not stored yet
    QString GaejungCode; // four digits
    QString GaejungName;
    QString InorOut = expense; // income or expense

    bool isIncome() const { return InorOut == income; }
};
