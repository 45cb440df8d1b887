#pragma once

class QCoreApplication;

// Every text of the program is Korean, whatever the machine's LANG says:
// the default locale (dates, calendars, numbers) becomes Korean, and Qt's
// own dialogs ("확인", "취소", the file dialog) speak Korean through Qt's
// translations. False when the translations are not installed.
bool InstallKoreanLanguage(QCoreApplication& app);
