#include "SellerInfo.h"

#include "IniFile.h"
#include "SettingsKeys.h"

SellerInfo& SellerInfo::current()
{
    static SellerInfo info = builtIn();
    return info;
}

SellerInfo SellerInfo::builtIn()
{
    return {QStringLiteral("https://www.hanvara.co.kr"), QStringLiteral("help@hanvara.co.kr"),
            QStringLiteral("한바라 소프트"), QStringLiteral("02-000-0000")};
}

void LoadSellerInfo(const QString& programFolder)
{
    const IniFile file(programFolder + QLatin1String(SettingsKeys::sellerFileName));
    const QString section = QLatin1String(SettingsKeys::sellerSection);
    const SellerInfo defaults = SellerInfo::builtIn();
    SellerInfo& info = SellerInfo::current();
    info.Home = file.readString(section, QStringLiteral("Home"), defaults.Home);
    info.Email = file.readString(section, QStringLiteral("Email"), defaults.Email);
    info.Name = file.readString(section, QStringLiteral("Name"), defaults.Name);
    info.Tel = file.readString(section, QStringLiteral("Tel"), defaults.Tel);
}
