/*
 * Gathers facts for the About window from QSysInfo and from POSIX calls for the current account
 * and the memory; each falls back to an empty text or 0 when the system gives nothing.
 */
#include "SystemInfo.h"

#include "data/DisplayText.h"

#include <QSysInfo>
#include <pwd.h>
#include <unistd.h>

namespace SystemInfo {

QString operatingSystem()
{
    // Shaped as product name, then kernel type and version in parentheses.
    return QSysInfo::prettyProductName() + QStringLiteral(" (") + QSysInfo::kernelType() + QLatin1Char(' ')
        + QSysInfo::kernelVersion() + QLatin1Char(')');
}

QString registeredUser()
{
    const passwd* account = getpwuid(getuid());
    if (!account)
        return {};
    // The full name is the first comma-separated part of the GECOS field.
    const QString fullName
        = QString::fromLocal8Bit(account->pw_gecos).section(QLatin1Char(','), 0, 0).trimmed();
    // An empty full name falls back to the login name.
    return fullName.isEmpty() ? QString::fromLocal8Bit(account->pw_name) : fullName;
}

QString organisation()
{
    return {};
}

qint64 physicalMemoryMb()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    // Worked: 4194304 pages of 4096 bytes give 16384 MB.
    return qint64(pages) * qint64(pageSize) / (1024 * 1024);
}

QString physicalMemoryText()
{
    return FormatNumber(double(physicalMemoryMb()), DisplayFormat::Money) + QStringLiteral(" MB");
}

} // namespace SystemInfo
