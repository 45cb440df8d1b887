/*
 * Runs ParadoxImport on a data folder and words its outcome for the user. run sets the progress
 * callback and a password reset built from the settings' initial master password and HashPassword,
 * then returns the import's report. Each message helper returns an empty string when its list is
 * empty, so callers can skip it.
 */
#include "LegacyDataImport.h"

#include "PasswordHash.h"
#include "Settings.h"

namespace LegacyDataImport {

bool isNeeded(const QString& dataFolder)
{
    return ParadoxImport::isNeeded(dataFolder);
}

Result<ParadoxImportReport> run(const QString& programFolder, const QString& dataFolder,
                                std::function<void(const ParadoxImportProgress&)> progress)
{
    const Settings settings(programFolder);
    ParadoxImport import(dataFolder);
    import.setProgressCallback(std::move(progress));
    import.setPasswordReset(settings.readText(SettingsKeys::InitialMasterPassword), HashPassword);
    // The report's failure or success comes back as the import gives it.
    return import.run();
}

QString failedMessage(const QString& error)
{
    return QStringLiteral("이전 자료를 가져올 수 없습니다.\n") + error;
}

QString unreadableFilesMessage(const ParadoxImportReport& report)
{
    if (report.unreadableFiles.isEmpty())
        return {};
    return QStringLiteral("다음 파일을 읽을 수 없습니다:\n") + report.unreadableFiles.join(QLatin1Char('\n'));
}

QString passwordResetMessage(const ParadoxImportReport& report)
{
    if (report.passwordResetUsers.isEmpty())
        return {};
    return QStringLiteral("다음 사용자의 비밀번호가 초기 비밀번호로 바뀌었습니다:\n")
        + report.passwordResetUsers.join(QLatin1Char('\n'));
}

} // namespace LegacyDataImport
