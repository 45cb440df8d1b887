#pragma once

#include "cards/CardPort.h"

// A card port for tests: what the program writes is kept, the test hands in
// the bytes the device sends and sets the DSR line.
class ScriptedCardPort : public CardPort
{
    Q_OBJECT

public:
    using CardPort::CardPort;

    Status open(int number, const LineSettings& line) override;
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    void write(const QByteArray& bytes) override { m_written += bytes; }
    QByteArray readAll() override;
    bool dsr() const override { return m_open && m_dsr; }

    // The device sends these bytes (one data-available event).
    void arrive(const QByteArray& bytes);
    void setDsr(bool on) { m_dsr = on; }
    // The next open fails with this text.
    void failNextOpen(const QString& text) { m_openFailure = text; }

    // What the program wrote since the last takeWritten().
    QByteArray takeWritten() { return std::exchange(m_written, {}); }
    const QByteArray& written() const { return m_written; }
    int openedNumber() const { return m_number; }
    const LineSettings& line() const { return m_line; }

private:
    bool m_open = false;
    bool m_dsr = false;
    int m_number = 0;
    LineSettings m_line;
    QString m_openFailure;
    QByteArray m_written;
    QByteArray m_pending;
};
