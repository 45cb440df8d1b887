#pragma once

#include <QString>

// Every fixed key of the settings file Hanvara.ini, with its default, so that
// no section or key name is spelled twice. Grid layout sections are named by
// the grids themselves.
struct IniKey
{
    const char* section;
    const char* key;
    int defaultNumber = 0;
    const char* defaultText = "";
};

namespace SettingsKeys {

inline constexpr const char* settingsFileName = "Hanvara.ini";
inline constexpr const char* sellerFileName = "SaleInfo.ini";
inline constexpr const char* aliasFileName = "aliases.ini";

// Data version of the tables in the data folder; its default depends on the
// reader (older data is assumed by the schema upgrade).
inline constexpr IniKey DataVersion{"VerInfo", "Ver"};
inline constexpr int currentDataVersion = 49;

// 1 when the store was written since the last backup (or that is not known),
// 0 when the last backup holds everything: the automatic backup at closing
// is skipped then.
inline constexpr IniKey StoreChangedSinceBackup{"BACKUP", "CHANGED", 1};

// Consent to look for a newer version at sign-in: 1 yes, 0 no, -1 not asked.
inline constexpr IniKey AutoUpdate{"UPDATE", "AUTO", -1};
// The master user's first password, and the time server the sign-in
// synchronises the clock with.
inline constexpr IniKey InitialMasterPassword{"LOGIN", "INITPW", 0, "5173"};
inline constexpr IniKey TimeServer{"SNTP", "SERVER", 0, "time.bora.net"};
// The maker's download server (one base address for the postal code book,
// the help file and the update utility) and a PEM file of certificates to
// trust besides the system's.
inline constexpr IniKey DownloadServer{"DOWNLOAD", "SERVER", 0, "https://www.hanvara.co.kr"};
inline constexpr IniKey DownloadCaFile{"DOWNLOAD", "CAFILE"};
inline constexpr IniKey LastSearchCondition{"GoFind", "0", 0};
inline constexpr IniKey CaptureDriver{"CAMDRV", "0", -1};

inline constexpr IniKey SuremAccountId{"SUREMID", "USERID"};
inline constexpr IniKey QuickSmsUserId{"SUREM", "USERID"};
inline constexpr IniKey QuickSmsSender{"SUREM", "SANGHO"};
inline constexpr IniKey QuickSmsPhone1{"SUREM", "PHONE1"};
inline constexpr IniKey QuickSmsPhone2{"SUREM", "PHONE2"};
inline constexpr IniKey QuickSmsPhone3{"SUREM", "PHONE3"};
inline constexpr IniKey QuickSmsLeft{"SUREM", "LEFT", 100};
inline constexpr IniKey QuickSmsTop{"SUREM", "TOP", 150};
inline constexpr IniKey GatewayUserId{"id", "0"};
inline constexpr IniKey GatewaySmsCallback{"stel", "0"};
inline constexpr IniKey GatewayVoiceCallback{"ttel", "0"};
// The messaging services: the SMS service's partner code, the company name
// sent with each message and its web host; the message gateway's service
// domain, partner code for its account pages and web host; the reseller
// whose notice banners the main window shows, its host and banner pictures
// (files in the program folder; empty: the pictures built into the program).
inline constexpr IniKey SuremPartnerCode{"SUREMSERVICE", "PARTNER", 0, "KM-R4T-QX"};
inline constexpr IniKey SuremCompanyName{"SUREMSERVICE", "COMPANY", 0, "한바라"};
inline constexpr IniKey SuremWebHost{"SUREMSERVICE", "HOST", 0, "https://www.surem.com"};
inline constexpr IniKey GatewayDomain{"XROSHOT", "DOMAIN", 0, "xroshot.com"};
inline constexpr IniKey GatewayPartnerCode{"XROSHOT", "CODE", 0, "52718394"};
inline constexpr IniKey GatewayWebHost{"XROSHOT", "HOST", 0, "https://www.xroshot.com"};
inline constexpr IniKey BannerSeller{"BANNER", "SELLER", 0, "한바라 대리점"};
inline constexpr IniKey BannerHost{"BANNER", "HOST", 0, "https://www.hanvara.co.kr"};
inline constexpr IniKey BannerPicture1{"BANNER", "PICTURE1"};
inline constexpr IniKey BannerPicture2{"BANNER", "PICTURE2"};
inline constexpr IniKey BannerPicture3{"BANNER", "PICTURE3"};
// How often the running program sends the outbox, in minutes (0: only at start).
inline constexpr IniKey OutboxMinutes{"OUTBOX", "MINUTES", 10};
inline constexpr IniKey SmtpServer{"SMTP", "0"};
inline constexpr IniKey SmtpUserId{"SMTP", "1"};
inline constexpr IniKey SmtpHeader{"SMTP", "2"};
inline constexpr IniKey SmtpSender{"SMTP", "3"};

// Device paths of the serial port names "COM1" ... "COM8" (COM1=/dev/ttyUSB0).
inline constexpr const char* serialPortSection = "SerialPorts";
// The password the card printer TP3700 is set up with.
inline constexpr IniKey CardPrinterPassword{"TP3700", "PASSWORD", 0, "50726194"};

// Seller information (SaleInfo.ini, read only); without the file the
// maker's own.
inline constexpr IniKey SellerHome{"SalesInfo", "Home", 0, "https://www.hanvara.co.kr"};
inline constexpr IniKey SellerEmail{"SalesInfo", "Email", 0, "help@hanvara.co.kr"};
inline constexpr IniKey SellerName{"SalesInfo", "Name", 0, "한바라 소프트"};
inline constexpr IniKey SellerTel{"SalesInfo", "Tel", 0, "02-000-0000"};

// The database alias (aliases.ini beside the program).
inline constexpr const char* aliasName = "Tolmar88";
inline constexpr const char* aliasDriverKey = "DRIVER";
inline constexpr const char* aliasPathKey = "PATH";
// With DRIVER=QPSQL, the shared PostgreSQL store (PATH stays the local
// folder of photos and the program's own files). Never a password.
inline constexpr const char* aliasHostKey = "HOST";
inline constexpr const char* aliasPortKey = "PORT";
inline constexpr const char* aliasDatabaseKey = "DATABASE";
inline constexpr const char* aliasUserKey = "USER";

} // namespace SettingsKeys
