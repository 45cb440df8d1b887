#pragma once

#include <QByteArray>
#include <QString>

// How the card devices' frames read in the trace: control bytes by name
// (<STX>, <ETX>, <ACK>, ...) or in hex (<1F>), the byte after ETX in hex, and
// the text between them in CP949.
namespace CardTrace {

QString describe(const QByteArray& bytes);

} // namespace CardTrace
