/*
 * A single stored function, installed by the main window, holds the card write step; the free
 * function runs it.
 */
#include "CardHandOver.h"

namespace {

std::function<bool(const QString&)>& installedStep()
{
    static std::function<bool(const QString&)> step;
    return step;
}

} // namespace

void CardHandOver::install(std::function<bool(const QString& reader)> writeStep)
{
    installedStep() = std::move(writeStep);
}

bool WriteCardAfterOperation(const QString& reader)
{
    const std::function<bool(const QString&)>& step = installedStep();
    // An empty step means no device, so false.
    return step ? step(reader) : false;
}
