#pragma once

#include <QString>

// Facts about this computer for the About window.
namespace SystemInfo {

QString operatingSystem(); // name and version
QString registeredUser(); // the account's full name (or its login name)
QString organisation(); // empty where the system keeps none
qint64 physicalMemoryMb();
// "16,384 MB"
QString physicalMemoryText();

} // namespace SystemInfo
