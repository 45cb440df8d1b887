#pragma once

#include <QString>

// Numbers written with the masks of the printed reports: ",0;-,0",
// "###,###", ",0.00", "###,##0" and the like. Up to three sections for
// positive, negative and zero values, separated by ";"; "0" is a digit
// always written, "#" one written only when significant, "," anywhere in
// the mask groups thousands, "." starts the decimals; other characters are
// written as they stand. A negative value with one section gets a "-".
class NumberMask
{
public:
    static QString format(double value, const QString& mask);
};
