#pragma once

#include "cards/CardDevice.h"
#include "common/Cp949.h"
#include "data/RowStore.h"
#include "data/TableCatalogue.h"
#include "salon/CounterOperation.h"
#include "settings/SetupRow.h"
#include "support/ScratchDatabase.h"
#include "support/ScriptedCardPort.h"

#include <QStringList>

// Frames spelled out independently of the program: STX, body, ETX, and the
// exclusive-or of body and ETX.
inline QByteArray framed(const QByteArray& body)
{
    QByteArray f = body + '\x03';
    char check = 0;
    for (const char c : f)
        check = char(check ^ c);
    return '\x02' + f + check;
}

inline QByteArray cp(const char* utf8)
{
    return Cp949::encode(QString::fromUtf8(utf8));
}

inline const QByteArray ACK("\x06");
inline const QByteArray ENQ("\x05");

// A data folder with two customers and one visit, a scripted port and the
// card device on it, recording what staff would see.
struct CardFixture
{
    ScratchDatabase data;
    RowStore store{data.db()};
    ScriptedCardPort port;
    CardContext context;
    CardDevice device{data.db(), port, context};
    QStringList messages;
    QStringList traces;
    QStringList customersRead;
    QStringList swiped;
    qint64 first = 0;
    qint64 second = 0;

    CardFixture()
    {
        const TableDef& gomast = TableCatalogue::get("GoMast");
        first = *store.insert(gomast,
                              {{"Gono", "00001"},
                               {"Name", "윤아름"},
                               {"IssueCnt", 2},
                               {"Point", 1500.0},
                               {"LastVisit", "2026-12-01"}});
        second = *store.insert(gomast, {{"Gono", "00002"}, {"Name", "박서준"}, {"IssueCnt", 0}});
        SetupRow setup = *SetupRow::load(data.db());
        setup.Title = QStringLiteral("한바라 미용실");
        SetupRow::save(data.db(), setup);
        QObject::connect(&device, &CardDevice::message, [this](const QString& t) { messages << t; });
        QObject::connect(&device, &CardDevice::traced, [this](const QString& t) { traces << t; });
        QObject::connect(&device, &CardDevice::cardCustomerRead,
                         [this](const QString& t) { customersRead << t; });
        QObject::connect(&device, &CardDevice::numberSwiped, [this](const QString& t) { swiped << t; });
    }

    void addVisit(const char* date, double pay, const char* designer)
    {
        store.insert(TableCatalogue::get("Inout"),
                     {{"Gono", "00001"},
                      {"GDate", QString::fromLatin1(date)},
                      {"Pay", pay},
                      {"Damdang", QString::fromUtf8(designer)}});
    }
    void addSale(const char* date, double outPay, double usePoint, const char* designer)
    {
        store.insert(TableCatalogue::get("Sales"),
                     {{"Gono", "00001"},
                      {"Gdate", QString::fromLatin1(date)},
                      {"OutPay", outPay},
                      {"UsePoint", usePoint},
                      {"Damdang", QString::fromUtf8(designer)}});
    }
    QVariant customerField(qint64 no, const char* field)
    {
        return store.fetchOne(TableCatalogue::get("GoMast"), "No", no)->value(QLatin1String(field));
    }

    // Opens a terminal on COM1; the start-up's "C20" is answered.
    void openTerminal()
    {
        device.OpenCardDevice(QStringLiteral("ZP2000"), QStringLiteral("COM1"));
        answer(framed("C20"), framed("P"));
    }

    // Expects `command` to be the bytes written, acknowledges it, expects ENQ
    // and sends `reply`. False (with a failed comparison) on any difference.
    bool answer(const QByteArray& command, const QByteArray& reply)
    {
        const QByteArray written = port.takeWritten();
        if (written != command) {
            qWarning("written %s\nexpected %s", written.toHex(' ').constData(),
                     command.toHex(' ').constData());
            return false;
        }
        port.arrive(ACK);
        if (port.takeWritten() != ENQ)
            return false;
        port.arrive(reply);
        return true;
    }

    // A card goes in: DSR on, one tick, the read command answered.
    bool insertCard(const QByteArray& readReply)
    {
        port.setDsr(true);
        device.tick();
        return answer(framed("C61"), readReply);
    }

    // The operation that ran last, as the counter operations leave it.
    static void operation(const char* kind, const char* label, bool posted)
    {
        CounterOperation::begin(QString::fromUtf8(kind), QString::fromUtf8(label));
        CounterOperation::setPosted(posted);
    }
};

// The read reply of an issued card: "P", four unused characters, the track.
inline QByteArray issuedCardReply(const char* number, const char* issueCount, const char* lastLine,
                                  const char* spare = "ABCDEF")
{
    return framed(QByteArray("P0000") + "1001" + number + issueCount + lastLine + spare + "2611300012000"
                  + "0000100");
}

inline QByteArray blankCardReply()
{
    return framed("P0000" + QByteArray(39, ' '));
}
