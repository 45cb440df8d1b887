#pragma once

#include <QByteArray>
#include <QString>

// The e-mail address check of the e-mail dialog. With p the first
// "@": false without "@" or when s contains ".."; otherwise true only when the
// domain (the bytes after p) is longer than 3 bytes, contains ".", does not
// start with "." and has no "." as its last or second-to-last byte, and every
// byte of the local part (before p) and of the domain is "-", ".", "_", a digit
// or a letter A-Z / a-z. An empty local part passes; a second "@" fails.
bool IsValidEmail(const QByteArray& s);
// The same on the CP949 form of s (any non-ASCII character fails).
bool IsValidEmail(const QString& s);
