#pragma once

#include <QString>
#include <functional>

// The hand-over to the membership card devices after a counter operation
// (treatment, sale, gift), stored or cancelled. The main window installs the
// write step of its card device while it lives.
namespace CardHandOver {

// `writeStep` gets the model named by the setting `Reader` and returns
// whether a write step ran; an empty function removes it.
void install(std::function<bool(const QString& reader)> writeStep);

} // namespace CardHandOver

// Runs the write step of the installed card device for the model `reader`;
// false when no device is installed or the model writes no card.
bool WriteCardAfterOperation(const QString& reader);
