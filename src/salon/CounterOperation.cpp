/*
 * Holds the last counter operation's kind, label and posted flag in one function-local static. It
 * is created on first use and shared by every static member of CounterOperation.
 */
#include "CounterOperation.h"

namespace {

struct State
{
    QString kind;
    QString label;
    bool posted = false;
};

State& state()
{
    static State s;
    return s;
}

} // namespace

void CounterOperation::begin(const QString& kind, const QString& label)
{
    state().kind = kind;
    state().label = label;
}

void CounterOperation::setPosted(bool posted)
{
    state().posted = posted;
}

QString CounterOperation::LastOpKind()
{
    return state().kind;
}

QString CounterOperation::LastOpLabel()
{
    return state().label;
}

bool CounterOperation::LastOpPosted()
{
    return state().posted;
}

void CounterOperation::reset()
{
    // Replaces the whole state, which clears both texts and the flag.
    state() = State();
}
