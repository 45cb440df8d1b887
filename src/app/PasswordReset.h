#pragma once

#include "common/Result.h"

#include <QSqlDatabase>
#include <QString>

// Users whose password was set for them (the users of an older installation,
// who got the initial password at the import) choose their own at their
// next sign-in, before the program opens.
namespace PasswordReset {

// True when the user (the name as stored) must choose a new password.
Result<bool> isRequired(const QSqlDatabase& db, const QString& userName);

// Stores the user's own password and ends the requirement; both fields must
// be equal and not empty, and differ from the password set for them.
Status chooseNew(const QSqlDatabase& db, const QString& userName, const QString& password,
                 const QString& confirmation, const QString& setPassword);

inline const QString title = QStringLiteral("새 비밀번호");
inline const QString prompt = QStringLiteral("처음 로그인하셨습니다. 본인이 쓸 새 비밀번호를 입력하세요.");
inline const QString confirmPrompt = QStringLiteral("새 비밀번호를 한 번 더 입력하세요.");
inline const QString emptyPassword = QStringLiteral("비밀번호를 입력하세요.");
inline const QString samePassword = QStringLiteral("초기 비밀번호와 다른 비밀번호를 입력하세요.");

} // namespace PasswordReset
