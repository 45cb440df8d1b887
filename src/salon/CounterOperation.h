#pragma once

#include <QString>

// The hand-over between a counter operation (treatment, sale, gift) and the
// card devices that run after it: which operation ran last, the label it
// prints on the card, and whether it was stored. One per process.
class CounterOperation
{
public:
    // Sets the kind ("시술", "판매", "사은") and the card label of the
    // operation that starts now; the posted flag keeps its value until the
    // operation ends.
    static void begin(const QString& kind, const QString& label);
    static void setPosted(bool posted);

    static QString LastOpKind();
    static QString LastOpLabel();
    static bool LastOpPosted();

    // Back to the state at start-up: no operation, not posted.
    static void reset();
};
