/*
 * Builds the paths of files beside the program and runs the program-level actions on them: a
 * network check, a backup copy of the program file, and starting the update utility detached.
 * Paths are joined with FilePath::join onto the folder the caller gives, and failures come back as
 * Status texts.
 */
#include "ProgramFiles.h"

#include "BuildInfo.h"
#include "SettingsKeys.h"
#include "common/FilePath.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QHostInfo>
#include <QProcess>

namespace ProgramFiles {

QString helpFileName()
{
    return QStringLiteral("hanvara.chm");
}

QString utilityFileName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("hvutil.exe");
#else
    return QStringLiteral("hvutil");
#endif
}

QString settingsFile(const QString& programFolder)
{
    return FilePath::join(programFolder, QLatin1String(SettingsKeys::settingsFileName));
}

QString sellerFile(const QString& programFolder)
{
    return FilePath::join(programFolder, QLatin1String(SettingsKeys::sellerFileName));
}

QString aliasFile(const QString& programFolder)
{
    return FilePath::join(programFolder, QLatin1String(SettingsKeys::aliasFileName));
}

QString ProgramVersionText()
{
    return QString::fromLatin1(BuildInfo::versionText);
}

bool isNetworkAddressList(const QStringList& ipv4Addresses)
{
    const QString last = ipv4Addresses.isEmpty() ? QString() : ipv4Addresses.last();
    return !last.isEmpty() && last != QLatin1String("127.0.0.1");
}

bool IsNetworkPresent()
{
    // Resolves the computer's own host name synchronously, so the call blocks until the lookup
    // ends.
    const QHostInfo info = QHostInfo::fromName(QHostInfo::localHostName());
    QStringList addresses;
    for (const QHostAddress& address : info.addresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            addresses << address.toString();
    }
    return isNetworkAddressList(addresses);
}

Status CopyProgramToBackup(const QString& programFolder, const QString& programFileName)
{
    const QDir folder(programFolder);
    if (!folder.exists(QStringLiteral("backup")) && !folder.mkdir(QStringLiteral("backup")))
        return Status::failure(QStringLiteral("백업 폴더를 만들 수 없습니다."));
    const QString source = FilePath::join(programFolder, programFileName);
    const QString target
        = FilePath::join(FilePath::join(programFolder, QStringLiteral("backup")), programFileName);
    // The copy goes to a ".part" file first because QFile::copy does not overwrite an existing
    // file. Removing a leftover part file lets the copy start afresh.
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    if (!QFile::copy(source, partial))
        return Status::failure(QStringLiteral("프로그램을 백업 폴더에 복사할 수 없습니다."));
    // QFile::rename also refuses an existing target, so the old backup is removed just before the
    // finished copy takes its name.
    QFile::remove(target);
    if (!QFile::rename(partial, target))
        return Status::failure(QStringLiteral("프로그램을 백업 폴더에 복사할 수 없습니다."));
    return Status::success();
}

Status startUpdateUtility(const QString& programFolder, const QString& programFileName)
{
    // Started detached, so the utility keeps running after this program exits. It gets the file
    // name as its only argument.
    const QString utility = FilePath::join(programFolder, utilityFileName());
    if (!QProcess::startDetached(utility, {programFileName}, programFolder))
        return Status::failure(QStringLiteral("업데이트 유틸리티를 실행할 수 없습니다."));
    return Status::success();
}

} // namespace ProgramFiles
