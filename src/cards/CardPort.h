#pragma once

#include "common/Result.h"

#include <QByteArray>
#include <QObject>

// Line settings of a serial port.
struct LineSettings
{
    qint32 baudRate = 9600;
    int dataBits = 8;
    char parity = 'N'; // 'N' none, 'E' even, 'O' odd
    int stopBits = 1;
};

// A serial port as the card devices use it: opened by number ("COM1" is 1)
// with line settings, bytes written, told when bytes arrived and read, and the
// DSR line. The terminal protocols never see anything else of a port.
class CardPort : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual Status open(int number, const LineSettings& line) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual void write(const QByteArray& bytes) = 0;
    // The bytes that have arrived since the last call.
    virtual QByteArray readAll() = 0;
    // The DSR line; false while the port is closed.
    virtual bool dsr() const = 0;

signals:
    // Bytes are waiting to be read.
    void bytesArrived();
};
