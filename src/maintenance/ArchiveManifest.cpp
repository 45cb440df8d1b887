/*
 * Builds a manifest of a database file from its per-table row counts and its SHA-256 checksum in
 * hex. It is written and parsed as a header line followed by tab-separated lines. A manifest is
 * later compared with a file's checksum or row counts, failing with details of what differs.
 */
#include "ArchiveManifest.h"

#include "DatabaseSnapshot.h"
#include "common/ErrorDetails.h"

#include <QCryptographicHash>
#include <QFile>

namespace {

const QByteArray header = "hanvara-archive-manifest 1";

QString differsMessage()
{
    return QStringLiteral("압축 파일의 데이터 파일이 백업할 때의 내용과 다릅니다.");
}

} // namespace

Result<QByteArray> ArchiveManifest::checksumOf(const QString& filePath)
{
    QFile file(filePath);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Hashes the file in one pass as it is read; an open or read failure returns the file's error
    // text.
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return Result<QByteArray>::failure(ErrorDetails::mark(file.errorString()));
    return hash.result().toHex();
}

Result<ArchiveManifest> ArchiveManifest::ofDatabase(const QString& databasePath)
{
    ArchiveManifest manifest;
    const Result<QMap<QString, qint64>> counts = DatabaseSnapshot::rowCounts(databasePath);
    if (!counts)
        return Result<ArchiveManifest>::failure(counts.error());
    manifest.rowCounts = *counts;
    const Result<QByteArray> checksum = checksumOf(databasePath);
    if (!checksum)
        return Result<ArchiveManifest>::failure(checksum.error());
    manifest.checksum = *checksum;
    return manifest;
}

QByteArray ArchiveManifest::text() const
{
    // E.g. a table "a" with 3 rows gives the header, then "sha256<tab>hex", then
    // "rows<tab>a<tab>3", each line ending in a newline.
    QByteArray out = header + "\nsha256\t" + checksum + '\n';
    for (auto it = rowCounts.cbegin(); it != rowCounts.cend(); ++it)
        out += "rows\t" + it.key().toUtf8() + '\t' + QByteArray::number(it.value()) + '\n';
    return out;
}

std::optional<ArchiveManifest> ArchiveManifest::parse(const QByteArray& text)
{
    // The trailing newline written by text() leaves an empty last part, which the loop below
    // accepts.
    const QList<QByteArray> lines = text.split('\n');
    if (lines.isEmpty() || lines.first() != header)
        return std::nullopt;
    ArchiveManifest manifest;
    for (const QByteArray& line : lines.mid(1)) {
        const QList<QByteArray> parts = line.split('\t');
        // Stays true unless a row count fails to parse as a number.
        bool ok = true;
        if (parts.size() == 2 && parts.at(0) == "sha256")
            manifest.checksum = parts.at(1);
        else if (parts.size() == 3 && parts.at(0) == "rows")
            manifest.rowCounts.insert(QString::fromUtf8(parts.at(1)), parts.at(2).toLongLong(&ok));
        else if (!line.isEmpty())
            return std::nullopt;
        if (!ok)
            return std::nullopt;
    }
    // A SHA-256 in hex is 64 characters, so a missing or malformed checksum line makes the whole
    // text invalid.
    if (manifest.checksum.size() != 64)
        return std::nullopt;
    return manifest;
}

Status ArchiveManifest::matchesFile(const QString& databasePath) const
{
    const Result<QByteArray> actual = checksumOf(databasePath);
    if (!actual)
        return actual.status();
    // Compared as hex text; checksumOf gives lowercase hex, so a manifest written with uppercase
    // hex would not match.
    if (*actual != checksum)
        return Status::failure(
            ErrorDetails::withDetails(differsMessage(),
                                      QStringLiteral("sha256 %1, manifest %2")
                                          .arg(QString::fromLatin1(*actual), QString::fromLatin1(checksum))));
    return Status::success();
}

Status ArchiveManifest::matchesRows(const QString& databasePath) const
{
    const Result<QMap<QString, qint64>> counts = DatabaseSnapshot::rowCounts(databasePath);
    if (!counts)
        return counts.status();
    if (*counts != rowCounts) {
        QStringList differing;
        for (auto it = rowCounts.cbegin(); it != rowCounts.cend(); ++it) {
            // -1 marks a table the file lacks; each entry reads "table: found/expected".
            if (counts->value(it.key(), -1) != it.value())
                differing << QStringLiteral("%1: %2/%3")
                                 .arg(it.key())
                                 .arg(counts->value(it.key(), -1))
                                 .arg(it.value());
        }
        for (auto it = counts->cbegin(); it != counts->cend(); ++it) {
            // Tables found in the file but absent from the manifest are listed by name only.
            if (!rowCounts.contains(it.key()))
                differing << it.key();
        }
        return Status::failure(ErrorDetails::withDetails(
            differsMessage(), QStringLiteral("rows ") + differing.join(QLatin1String(", "))));
    }
    return Status::success();
}
