#pragma once

#include "common/Result.h"

#include <QString>

// Users' passwords are kept as salted Argon2id hashes (libsodium's
// crypto_pwhash_str, interactive limits), never in a reversible form. An
// empty password is kept as an empty text, and only an empty password
// matches it.

// The hash text to store for a password; empty for an empty password.
Result<QString> HashPassword(const QString& password);

// True when the typed password is the one whose hash is stored.
bool VerifyPassword(const QString& typed, const QString& storedHash);
