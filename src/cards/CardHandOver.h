#pragma once

#include <QString>

// The hand-over to the membership card devices after a counter operation
// (treatment, sale, gift).
//
// No terminal protocol is built into this program yet, so no card is ever
// written: the function returns false for every reader. With the reader
// "NONE" that is the intended behaviour; with a terminal configured, the
// caller learns that the card was not updated.
bool WriteCardAfterOperation(const QString& reader);
