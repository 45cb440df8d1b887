/*
 * Turns passwords into libsodium hash strings and checks typed passwords against them,
 * initialising the library once on first use. An empty password never reaches the library: it
 * hashes to an empty text, and only an empty typed password matches an empty stored one.
 */
#include "PasswordHash.h"

#include <sodium.h>

namespace {

bool sodiumReady()
{
    // sodium_init gives 0 on success and 1 when the library is already initialised, so only a
    // negative result means failure.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

Result<QString> HashPassword(const QString& password)
{
    if (password.isEmpty())
        return QString();
    if (!sodiumReady())
        return Result<QString>::failure(QStringLiteral("암호화 기능을 초기화할 수 없습니다."));
    const QByteArray bytes = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        return Result<QString>::failure(QStringLiteral("비밀번호를 저장할 메모리가 부족합니다."));
    return QString::fromLatin1(hash);
}

bool VerifyPassword(const QString& typed, const QString& storedHash)
{
    if (storedHash.isEmpty())
        return typed.isEmpty();
    if (typed.isEmpty() || !sodiumReady())
        return false;
    const QByteArray hash = storedHash.toLatin1();
    // The verify call needs a NUL-terminated text shorter than crypto_pwhash_STRBYTES, so a longer
    // stored text is rejected before it is passed on.
    if (hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray bytes = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size()))
        == 0;
}
