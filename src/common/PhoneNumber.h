#pragma once

#include <QString>

// A telephone number split into its three fields (area or carrier code,
// middle and last part), as the message screens fill them.
struct PhoneNumberParts
{
    QString area;
    QString middle;
    QString last;
    bool ok = false;
};

// Splits a stored telephone number: only its decimal digits count. 6 or fewer
// digits give three empty parts and ok false. A number not starting with "0"
// has no area; "013..." has the area "0130", "02..." the area "02", any other
// the first three digits. The last part is the last 4 digits of what remains,
// the middle part the rest. ok is true when the middle part has 3 or 4 digits;
// the parts are returned either way.
PhoneNumberParts SplitPhoneNumber(const QString& s);
