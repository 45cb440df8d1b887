#pragma once

#include "common/Result.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <optional>

// What a backup archive's database held when it was packed: each table's
// row count and a checksum of the database file. A restore that finds the
// unpacked database matching it needs only SQLite's quick check, not the
// full integrity check that reads every index entry.
struct ArchiveManifest
{
    // The entry's name in the archive; never a file of the data folder.
    static constexpr const char* fileName = "Hanvara.manifest";

    QMap<QString, qint64> rowCounts; // by table name
    QByteArray checksum; // SHA-256 of the database file, hex

    // The manifest of a database file that is not open for writing.
    static Result<ArchiveManifest> ofDatabase(const QString& databasePath);
    static Result<QByteArray> checksumOf(const QString& filePath);

    QByteArray text() const;
    // std::nullopt for a text that is no manifest of ours.
    static std::optional<ArchiveManifest> parse(const QByteArray& text);

    // Success when the database file's checksum is the manifest's; the
    // failure says what differs.
    Status matchesFile(const QString& databasePath) const;
    Status matchesRows(const QString& databasePath) const;
};
