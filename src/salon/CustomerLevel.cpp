/*
 * Maps a customer level text to its rate group number.
 */
#include "CustomerLevel.h"

int CustomerLevel::rateGroup(const QString& gLevel)
{
    if (gLevel.toUpper() == QStringLiteral("VIP"))
        return 2;
    if (gLevel == QStringLiteral("골드"))
        return 1;
    return 0;
}
