#pragma once

#include <QString>

// The rate group of a customer level: 2 for "VIP" in any letter case, 1 for
// "골드" exactly, 0 for "실버" and every other text.
class CustomerLevel
{
public:
    static int rateGroup(const QString& gLevel);
};
