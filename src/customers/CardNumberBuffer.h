#pragma once

#include <QString>

// The digits typed into a grid (by staff or by a card reader that types the
// card's number followed by Enter), gathered until Enter.
class CardNumberBuffer
{
public:
    static QString& text();
    static void clear() { text().clear(); }
};
