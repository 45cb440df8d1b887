#pragma once

#include "Tp3700Records.h"

#include <QByteArray>
#include <QString>
#include <functional>

// The TP3700 card printer's driver: a command builder that checks its
// parameters and returns a status code, and a receive parser that
// acknowledges every frame and decodes the replies, which it hands on
// through `post` (the program handles them later, one at a time).
//
// Frames in both directions: STX, body, ETX and the exclusive-or of every
// byte from STX to ETX.
class Tp3700Driver
{
public:
    static constexpr char STX = 0x02, ETX = 0x03, ACK = 0x06, SI = 0x0F;
    static constexpr int maxFrameBytes = 400;

    // Status codes of the operations.
    enum : int
    {
        Ok = 0,
        Failed = -1,
        NotInitialised = 65,
        CustomerIdRange = 66,
        DownloadIdRange = 67,
        BuzzerRange = 68,
        SumRange = 69,
        ReadDataSize = 70,
        UnknownCardType = 71,
        MarkCard = 72,
        NoUseCommand = 73,
        PrintLineNo = 74,
        PortRange = 75,
        IssueDigitRange = 76,
        PrintModeRange = 77,
    };

    Tp3700Driver(std::function<void(const QByteArray&)> send, std::function<void(const Tp3700Reply&)> post);

    int SetInitial(const Tp3700Settings& settings);
    int CheckTerminal() { return command('O'); }
    int Eject() { return command('X'); }
    int Buzzer(int count);
    int IssueCard(const Tp3700Issue& issue);
    // Kind 1 prints a normal history line; 3 (mark cards) is refused.
    int PrintCard(int kind, const Tp3700Print& print);
    // Two halves of the 30-character display, each cut or filled to 15 bytes.
    int ShowLCD(const QByteArray& first, const QByteArray& second);
    // Builds and sends the command of this letter from the stored records.
    int command(char letter);

    void receive(const QByteArray& bytes);

    const Tp3700Issue& issueRecord() const { return m_issue; }
    const Tp3700Print& printRecord() const { return m_print; }
    void clearPrintRecord() { m_print = {}; }
    QString inputValue() const { return m_input; }

    static QByteArray frame(const QByteArray& body);
    static QString statusText(int code);
    static QString errorMessage(char letter);
    // The history text fitted to the print width (see PrintCard).
    static QByteArray fitted(const QByteArray& cp949, int width);
    // The six header lines laid out at 50-byte steps, 300 bytes.
    static QByteArray headerBlock(const std::array<QString, 6>& lines);

private:
    void acceptByte(char byte);
    void decode(const QByteArray& body);
    void decodeCard(char type, const QByteArray& data);

    std::function<void(const QByteArray&)> m_send;
    std::function<void(const Tp3700Reply&)> m_post;
    Tp3700Settings m_settings;
    bool m_initialised = false;
    Tp3700Issue m_issue;
    Tp3700Print m_print;
    QByteArray m_display;
    int m_buzzer = 0;
    QString m_lastCommand; // "ISSUE" or "NORMALPRINT" until a "W" status or an error
    QByteArray m_gathered;
    QString m_input;
};
