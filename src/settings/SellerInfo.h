#pragma once

#include <QString>

// The seller of this copy, shown in the status bar and the About window.
struct SellerInfo
{
    QString Home; // web address
    QString Email;
    QString Name;
    QString Tel;

    // The one instance the screens read.
    static SellerInfo& current();
    // The built-in defaults, used for every key SaleInfo.ini lacks.
    static SellerInfo builtIn();
};

// Fills SellerInfo::current() from SaleInfo.ini in the program folder.
void LoadSellerInfo(const QString& programFolder);
