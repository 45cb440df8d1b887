#pragma once

#include "CardPort.h"

#include <QSerialPort>

class IniFile;

// The card port on a real serial device. The port names "COM1" ... "COM8"
// map to device paths through the settings file's section [SerialPorts]
// (COM1=/dev/ttyUSB0, ...); without an entry, COMn is /dev/ttyS(n-1).
class QtCardPort : public CardPort
{
    Q_OBJECT

public:
    // `settingsFile`: the path of Hanvara.ini.
    explicit QtCardPort(QString settingsFile, QObject* parent = nullptr);
    ~QtCardPort() override;

    static QString devicePath(const IniFile& settings, int number);

    Status open(int number, const LineSettings& line) override;
    void close() override;
    bool isOpen() const override;
    void write(const QByteArray& bytes) override;
    QByteArray readAll() override;
    bool dsr() const override;

private:
    QString m_settingsFile;
    mutable QSerialPort m_port; // reading the modem lines is not const in Qt
};
