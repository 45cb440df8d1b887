/*
 * Runs the card port on a QSerialPort. open first closes any earlier port, then reads the settings
 * file anew to find the device path for the numbered port, and applies the line settings only once
 * the device has opened. Arriving data is announced through bytesArrived, after which readAll
 * drains it; while the port is closed, write does nothing and dsr reports false.
 */
#include "QtCardPort.h"

#include "common/ErrorDetails.h"
#include "settings/IniFile.h"
#include "settings/Settings.h"

QtCardPort::QtCardPort(QString settingsFile, QObject* parent)
    : CardPort(parent)
    , m_settingsFile(std::move(settingsFile))
{
    connect(&m_port, &QSerialPort::readyRead, this, &CardPort::bytesArrived);
}

QtCardPort::~QtCardPort()
{
    close();
}

QString QtCardPort::devicePath(const IniFile& settings, int number)
{
    return Settings::atPath(settings.path()).serialPortDevice(number);
}

Status QtCardPort::open(int number, const LineSettings& line)
{
    close();
    const QString path = devicePath(IniFile(m_settingsFile), number);
    m_port.setPortName(path);
    const bool opened = m_port.open(QIODevice::ReadWrite);
    if (opened) {
        m_port.setBaudRate(line.baudRate);
        m_port.setDataBits(static_cast<QSerialPort::DataBits>(line.dataBits));
        // Parity 'E' picks even and 'O' picks odd; any other character means no parity. Two stop
        // bits are used only for 2, and any other value gives one.
        m_port.setParity(line.parity == 'E'       ? QSerialPort::EvenParity
                             : line.parity == 'O' ? QSerialPort::OddParity
                                                  : QSerialPort::NoParity);
        m_port.setStopBits(line.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
        m_port.setFlowControl(QSerialPort::NoFlowControl);
        return Status::success();
    }
    return Status::failure(QStringLiteral("COM%1 (%2) 포트를 열 수 없습니다.").arg(number).arg(path)
                           + ErrorDetails::mark(m_port.errorString()));
}

void QtCardPort::close()
{
    if (!m_port.isOpen())
        return;
    // A closing command written just before must leave first.
    if (m_port.bytesToWrite() > 0)
        m_port.waitForBytesWritten(500);
    m_port.close();
}

bool QtCardPort::isOpen() const
{
    return m_port.isOpen();
}

void QtCardPort::write(const QByteArray& bytes)
{
    if (m_port.isOpen())
        m_port.write(bytes);
}

QByteArray QtCardPort::readAll()
{
    return m_port.readAll();
}

bool QtCardPort::dsr() const
{
    if (!m_port.isOpen())
        return false;
    return m_port.pinoutSignals().testFlag(QSerialPort::DataSetReadySignal);
}
