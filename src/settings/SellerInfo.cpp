/*
 * Holds the seller details the screens show: current() starts with the built-in defaults, and
 * LoadSellerInfo overwrites them from SaleInfo.ini.
 */
#include "SellerInfo.h"

#include "ProgramFiles.h"
#include "Settings.h"

SellerInfo& SellerInfo::current()
{
    static SellerInfo info = builtIn();
    return info;
}

SellerInfo SellerInfo::builtIn()
{
    using namespace SettingsKeys;
    return {QString::fromUtf8(SellerHome.defaultText), QString::fromUtf8(SellerEmail.defaultText),
            QString::fromUtf8(SellerName.defaultText), QString::fromUtf8(SellerTel.defaultText)};
}

void LoadSellerInfo(const QString& programFolder)
{
    using namespace SettingsKeys;
    const Settings file = Settings::atPath(ProgramFiles::sellerFile(programFolder));
    SellerInfo& info = SellerInfo::current();
    // readText falls back to each key's defaultText, the same text builtIn() uses, so a missing
    // file or key keeps the built-in value.
    info.Home = file.readText(SellerHome);
    info.Email = file.readText(SellerEmail);
    info.Name = file.readText(SellerName);
    info.Tel = file.readText(SellerTel);
}
