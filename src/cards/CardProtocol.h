#pragma once

#include "CardCustomer.h"

#include <QByteArray>

// What the card device asks of the protocol of its PET card terminal,
// whichever model it is: chosen once when the device opens, then every
// button, byte, tick and pause goes to it.
class CardProtocol
{
public:
    virtual ~CardProtocol() = default;

    // The port is open: the terminal is set up and cards are taken in.
    virtual void start() = 0;
    // The button "읽기": cards are taken in again.
    virtual void resume() = 0;
    // The button "배출".
    virtual void eject() = 0;
    // The hand-over after a counter operation.
    virtual void writeAfterOperation(const CardWrite& write) = 0;
    // One data-available event.
    virtual void receive(const QByteArray& bytes) = 0;
    // The one-second tick; `dsr` is the port's DSR line.
    virtual void tick(bool dsr) = 0;
    // A pause asked of the host is over.
    virtual void pauseElapsed() { }
    // The device closes; the port is closed right after.
    virtual void close() { }
    // A command is sent and its answer has not come.
    virtual bool awaitingAnswer() const = 0;
};
