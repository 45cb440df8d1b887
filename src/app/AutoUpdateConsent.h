#pragma once

#include <QString>
#include <functional>

// Consent to look for a newer version at sign-in, in Hanvara.ini
// ("UPDATE"/"AUTO"): 1 yes, 0 no, -1 not asked yet. Only 1 counts as consent.
//
// When it was never asked, `ask` puts the question to the user (true for
// Yes) and the answer is written down.
int ReadAutoUpdateConsent(const QString& settingsFilePath, const std::function<bool(const QString&)>& ask);
void WriteAutoUpdateConsent(const QString& settingsFilePath, int value);

inline const QString autoUpdateQuestion
    = QStringLiteral("프로그램 실행시 새로운 버전을\r\n확인하시겠습니까?");
