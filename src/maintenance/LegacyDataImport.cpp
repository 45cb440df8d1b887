/*
 * Thin layer over ParadoxImport for start-up. run() reads the initial master password from the
 * program folder's settings and configures the import with the progress callback, that password
 * hashed by HashPassword for reset users, and the files the user chose to leave out. The other
 * functions turn a failure or a report into the texts the caller shows, each empty when there is
 * nothing to report.
 */
#include "LegacyDataImport.h"

#include "settings/PasswordHash.h"
#include "settings/Settings.h"

namespace LegacyDataImport {

bool isNeeded(const QString& dataFolder)
{
    return ParadoxImport::isNeeded(dataFolder);
}

Result<ParadoxImportReport> run(const QString& programFolder, const QString& dataFolder,
                                std::function<void(const ParadoxImportProgress&)> progress,
                                const QStringList& leftOut)
{
    // The settings come from the program folder, while the data comes from the data folder.
    const Settings settings(programFolder);
    ParadoxImport import(dataFolder);
    import.setProgressCallback(std::move(progress));
    import.setPasswordReset(settings.readText(SettingsKeys::InitialMasterPassword), HashPassword);
    import.setLeftOut(leftOut);
    return import.run();
}

QString failedMessage(const QString& error)
{
    return QStringLiteral("이전 자료를 가져올 수 없습니다.\n") + error;
}

QString blockedFiles(const ParadoxImportReport& report)
{
    QStringList lines;
    // Each blocked file becomes one line holding its name and the reason.
    for (const ParadoxBlockedFile& f : report.blockedFiles)
        lines << f.fileName + QStringLiteral(": ") + f.reason;
    return QStringLiteral("다음 파일을 가져올 수 없어 이전 자료를 하나도 가져오지 않았습니다.\n\n")
        + lines.join(QLatin1Char('\n'));
}

QString blockedQuestion(const ParadoxImportReport& report)
{
    return blockedFiles(report)
        + QStringLiteral("\n\n파일을 바로잡은 뒤 다시 실행하면 모든 자료를 가져옵니다.\n"
                         "이 파일 없이 나머지 자료만 가져올까요?\n"
                         "(아니오: 아무것도 바꾸지 않고 프로그램을 끝냅니다.)");
}

QString leftOutMessage(const ParadoxImportReport& report)
{
    // An empty string tells the caller to show no message.
    if (report.leftOutFiles.isEmpty())
        return {};
    return QStringLiteral("다음 파일 없이 이전 자료를 가져왔습니다:\n")
        + report.leftOutFiles.join(QLatin1Char('\n'));
}

QString passwordResetMessage(const ParadoxImportReport& report)
{
    // An empty string tells the caller to show no message.
    if (report.passwordResetUsers.isEmpty())
        return {};
    return QStringLiteral("다음 사용자의 비밀번호가 초기 비밀번호로 바뀌었습니다:\n")
        + report.passwordResetUsers.join(QLatin1Char('\n'))
        + QStringLiteral("\n\n처음 로그인할 때 새 비밀번호를 정해야 합니다.");
}

} // namespace LegacyDataImport
