/*
 * Checks an address byte by byte on its CP949 form, so any non-ASCII character fails the
 * allowed-byte test.
 */
#include "EmailAddress.h"

#include "Cp949.h"

namespace {

bool allowedByte(char c)
{
    return c == '-' || c == '.' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')
        || (c >= 'a' && c <= 'z');
}

bool allAllowed(const QByteArray& bytes)
{
    for (char c : bytes) {
        if (!allowedByte(c))
            return false;
    }
    return true;
}

} // namespace

bool IsValidEmail(const QByteArray& s)
{
    const qsizetype at = s.indexOf('@');
    if (at < 0 || s.contains(".."))
        return false;
    const QByteArray local = s.left(at);
    const QByteArray domain = s.mid(at + 1);
    const qsizetype n = domain.size();
    if (n <= 3 || !domain.contains('.'))
        return false;
    if (domain.at(0) == '.' || domain.at(n - 1) == '.' || domain.at(n - 2) == '.')
        return false;
    return allAllowed(local) && allAllowed(domain);
}

bool IsValidEmail(const QString& s)
{
    return IsValidEmail(Cp949::encode(s));
}
