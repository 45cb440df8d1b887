#pragma once

#include <QStringList>

// The command-line tools the maintenance tests check archives with:
// Info-ZIP's unzip and Python's zipfile (for archives our program would
// never write).
namespace ArchiveTools {

// Runs a program and returns its exit code (-1 when it did not run); the
// output of both streams goes into `output` when given.
int run(const QString& program, const QStringList& arguments, QString* output = nullptr,
        const QString& workingFolder = {});

// "unzip -t" accepts the archive.
bool unzipAccepts(const QString& archive);
// Entry name and method ("Defl:N", "Stored") of every entry, from "unzip -v".
QMap<QString, QString> entryMethods(const QString& archive);
// Extracts every entry into the folder; true when unzip succeeded.
bool unzipInto(const QString& archive, const QString& folder);
// Writes an archive with the given entries (name to content) through Python,
// names taken as they stand; a name ending in "@link" becomes a symbolic
// link (without that ending) to the content.
bool writeArchive(const QString& archive, const QMap<QString, QByteArray>& entries);

} // namespace ArchiveTools
