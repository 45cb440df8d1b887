#pragma once

#include <QByteArray>
#include <QString>

// Pieces of the texts and tracks the terminals write on cards.
namespace CardText {

// A whole number as the "0000000" format writes it: rounded, at least
// `width` digits, a minus sign in front of them.
QByteArray zeroPadded(double value, int width);
// "00" for a two-digit field.
QByteArray twoDigits(int value);
// ",0" formatted and filled with blanks on the left to `width` characters;
// a longer number stays whole.
QByteArray amountColumn(double value, int width);
// The designer as a history line ends with it, counting CP949 bytes: ten
// bytes or more: the first ten (never half a syllable); 8 or 9: one blank in
// front; 6 or 7: two blanks; shorter: blanks on the left up to 6 bytes.
QString designerColumn(const QString& designer);
// Whether the amount column shows the amount (else the gift mark).
bool showsAmount(double amount, const QString& label);
// STX, body, ETX and the exclusive-or of body and ETX: the PET card
// terminals' checked frame.
QByteArray checkedFrame(const QByteArray& body);
// A terminal that does not answer.
QString terminalTimeoutMessage();

} // namespace CardText
