/*
 * Builds the backup archive of the data folder. pack() writes a consistent copy of the database
 * and its manifest, or the server's dump, into a temporary work folder inside the backup folder.
 * It writes the zip there and renames it into place, so the backup folder only ever gains a
 * complete archive. entriesOf() picks the data-folder files and their order, putting the
 * snapshot's content under the database's own name. MakeDataArchive wraps pack() with the
 * ChangesSinceBackup flag: a regular backup clears the flag before packing and sets it again if
 * packing fails.
 */
#include "DataArchive.h"

#include "ArchiveManifest.h"
#include "ChangesSinceBackup.h"
#include "DatabaseSnapshot.h"
#include "ServerDump.h"
#include "ZipWriter.h"
#include "common/ErrorDetails.h"
#include "common/FilePath.h"
#include "data/DataFolderLock.h"
#include "data/DataStore.h"
#include "settings/StoreSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <unistd.h>

namespace {

// Computed once and compared against plain file names, both here and in entriesOf().
const QString databaseName = QLatin1String(DataStore::sqliteFileName);

// The database's companions, which only mean something to an open database,
// and the lock of the running program, which only means something while it
// is held.
bool belongsToRunningProgram(const QString& fileName)
{
    if (fileName == QLatin1String(DataFolderLock::lockFileName))
        return true;
    // Only exact names match. With the database named D, the files D-wal, D-shm and D-journal stay
    // out, but D.bak or E-wal go into the archive.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (fileName == databaseName + QLatin1String(suffix))
            return true;
    }
    return false;
}

// Forces the finished zip's bytes to disk before the rename makes it visible under its final name.
// A failure carries the QFile's error text, marked.
Status syncFile(const QString& path)
{
    QFile file(path);
    // When open fails, fsync is never called on an invalid handle.
    if (!file.open(QIODevice::ReadOnly) || ::fsync(file.handle()) != 0)
        return Status::failure(ErrorDetails::mark(file.errorString()));
    return Status::success();
}

// The user's trash folder is made on first use when the data folder of the
// user's session does not exist yet (a fresh account).
bool moveToTrash(const QString& path)
{
    // The result of mkpath is ignored; only moveToTrash decides success.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    return QFile::moveToTrash(path);
}

Result<DataArchiveResult> failure(const QString& text, const QString& detail = {})
{
    // Example: text "A" and detail "/b" give "A\n/b". An empty detail leaves the text alone.
    return Result<DataArchiveResult>::failure(detail.isEmpty() ? text : text + QLatin1Char('\n') + detail);
}

// The files of the data folder, the snapshot of the database and its
// manifest (when there is a snapshot) or the server's dump, in name order.
ZipWriter entriesOf(const DataArchiveRequest& request, const QString& snapshot, const QString& extra)
{
    QList<ZipWriter::Entry> entries;
    // Hidden and system files are only taken for the safety copy (includeHidden); a regular backup
    // leaves them out.
    QDir::Filters filters = QDir::Files | QDir::Readable;
    if (request.includeHidden)
        filters |= QDir::Hidden | QDir::System;
    // Only files at the top of the folder, sorted by name, so the entries start out in name order.
    const QFileInfoList files = QDir(request.dataFolder).entryInfoList(filters, QDir::Name);
    for (const QFileInfo& file : files) {
        // Symbolic links are never followed into the archive.
        if (file.isSymLink() || belongsToRunningProgram(file.fileName()))
            continue;
        // A file left from before the store moved to the server is not its data.
        if (request.server && file.fileName() == databaseName)
            continue;
        // Only true when a snapshot was taken. Without a database file there is no entry of that
        // name, and a server's store skipped it above.
        const bool database = file.fileName() == databaseName && !snapshot.isEmpty();
        // The bytes and size come from the snapshot, while the entry keeps the data-folder name
        // and that file's modification time, so a restore puts it back under the same name.
        const QFileInfo content(database ? snapshot : file.absoluteFilePath());
        entries.append({content.absoluteFilePath(), file.fileName(), file.lastModified(), content.size(),
                        !DataArchive::storedWithoutCompression(file.fileName())});
    }
    // The manifest or the dump has no counterpart in the folder, so it is dated with request.now
    // and always compressed.
    if (!extra.isEmpty()) {
        const QFileInfo file(extra);
        const ZipWriter::Entry entry{file.absoluteFilePath(), file.fileName(), request.now, file.size(),
                                     true};
        // The first entry whose name sorts after the extra one is the insertion point. Example:
        // with "a" and "z" in the list, an extra "m" goes between them; if none sorts after it,
        // find_if returns end() and it is appended.
        const auto at = std::find_if(entries.begin(), entries.end(), [&](const ZipWriter::Entry& e) {
            return e.entryName > entry.entryName;
        });
        entries.insert(at, entry);
    }
    // The writer receives the entries in the final sorted order; nothing is written until write()
    // is called.
    ZipWriter writer;
    for (const ZipWriter::Entry& entry : entries)
        writer.add(entry);
    return writer;
}

// The manifest of the snapshot, beside it; the result is its path.
Result<QString> writeManifest(const QString& snapshot, const QString& path)
{
    // Built from the snapshot, not the live file, so its checksum and row counts describe exactly
    // what is packed.
    const Result<ArchiveManifest> manifest = ArchiveManifest::ofDatabase(snapshot);
    if (!manifest)
        return Result<QString>::failure(manifest.error());
    QFile file(path);
    // A short write counts as failure: the number of bytes written must equal the manifest text's
    // size, and the data must flush.
    if (!file.open(QIODevice::WriteOnly) || file.write(manifest->text()) != manifest->text().size()
        || !file.flush())
        return Result<QString>::failure(ErrorDetails::mark(file.errorString()));
    // Returns the path it was given, so the caller can pass it straight on as the extra entry.
    return path;
}

} // namespace

namespace DataArchive {

Result<DataArchiveRequest> requestFromSetup(QSqlDatabase db, const QString& programFolder,
                                            const QString& dataFolder, const QDateTime& now)
{
    // A failure to read the settings row is passed on unchanged, and no request is built.
    const Result<SetupRow> setup = StoreSettings::read(db);
    if (!setup)
        return Result<DataArchiveRequest>::failure(setup.error());
    DataArchiveRequest request;
    request.backupPath = setup->BackupPath;
    request.programFolder = programFolder;
    request.dataFolder = dataFolder;
    request.now = now;
    // When this holds a target, pack() dumps the server instead of copying the SQLite file.
    request.server = ServerDump::serverOf(db);
    return request;
}

DataArchiveRequest safetyCopy(DataArchiveRequest request)
{
    // A non-empty prefix makes MakeDataArchive treat this as not regular, so the change flag is
    // left alone. The leading letters also keep the name outside keepNewest's pattern.
    request.prefix = QStringLiteral("Auto_");
    request.includeHidden = true;
    return request;
}

QString backupFolder(const QString& backupPath, const QString& programFolder)
{
    // Surrounding blanks are dropped. A blank setting falls back to "Backup" in the program
    // folder.
    const QString folder = backupPath.trimmed().isEmpty()
        ? FilePath::join(programFolder, QStringLiteral("Backup"))
        : backupPath.trimmed();
    // Example: "/data/bak/" becomes "/data/bak", so comparisons and joins see one form.
    return QDir::cleanPath(QDir::fromNativeSeparators(folder));
}

QString archivePath(const DataArchiveRequest& request)
{
    // The stamp is six digits, an underscore and four digits. Two backups started in the same
    // minute get the same name; pack() handles that clash.
    return FilePath::join(backupFolder(request.backupPath, request.programFolder),
                          request.prefix + request.now.toString(QStringLiteral("yyMMdd_hhmm"))
                              + QStringLiteral(".zip"));
}

QString packedText(int fileCount)
{
    // The count comes first, followed by the fixed report text.
    return QString::number(fileCount) + QStringLiteral(" 개의 파일을 압축하였습니다.");
}

bool storedWithoutCompression(const QString& fileName)
{
    static const QStringList archiveSuffixes{"ACE", "ARC", "ARJ", "BH",  "CAB", "ENC", "GZ",  "HA",
                                             "JAR", "LHA", "LZH", "PAK", "PK3", "PK_", "RAR", "TAR",
                                             "TGZ", "UUE", "UU",  "WAR", "XXE", "Z",   "ZIP", "ZOO"};
    // The suffix is what follows the last dot, compared without regard to case. "x.tar.gz" gives
    // "gz" and is stored as is; "x.txt" is compressed.
    return archiveSuffixes.contains(QFileInfo(fileName).suffix(), Qt::CaseInsensitive);
}

Result<QStringList> keepNewest(const QString& folder, int keep)
{
    // Anchored at both ends, so "Auto_" copies and any other names never match.
    static const QRegularExpression backupName(QStringLiteral("^\\d{6}_\\d{4}\\.zip$"),
                                               QRegularExpression::CaseInsensitiveOption);
    QStringList backups;
    // Reversed name order puts the newest stamp first, since the yyMMdd_hhmm form sorts by time.
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name | QDir::Reversed)) {
        if (backupName.match(name).hasMatch())
            backups << name;
    }
    QStringList removed;
    // Skips the first `keep` names. Example: five backups with keep 3 remove the two oldest. A
    // negative keep acts as 0 and removes all of them; a keep above the count removes none.
    for (const QString& name : backups.mid(qMax(keep, 0))) {
        const QString path = FilePath::join(folder, name);
        // Stops at the first file that cannot be removed. The files already deleted stay deleted,
        // and the failure names only this one.
        if (!QFile::remove(path))
            return Result<QStringList>::failure(QStringLiteral("오래된 백업 파일을 지울 수 없습니다.\n")
                                                + path);
        removed << path;
    }
    return removed;
}

namespace {

Result<DataArchiveResult> pack(const DataArchiveRequest& request, const ArchiveProgressCallback& progress)
{
    // The work folder sits inside the backup folder, so the final rename never crosses file
    // systems.
    const QString folder = backupFolder(request.backupPath, request.programFolder);
    if (!QDir().mkpath(folder))
        return failure(QStringLiteral("백업 폴더를 만들 수 없습니다."), folder);
    // An empty path counts as missing. The check runs before any work folder is made.
    if (request.dataFolder.isEmpty() || !QFileInfo(request.dataFolder).isDir())
        return failure(QStringLiteral("데이터 폴더를 찾을 수 없습니다."), request.dataFolder);

    DataArchiveResult result;
    result.archivePath = archivePath(request);
    // QTemporaryDir removes itself and everything in it when it goes out of scope. Every early
    // return therefore leaves no work files, including the partial zip.
    QTemporaryDir work(FilePath::join(folder, QStringLiteral(".backup-XXXXXX")));
    if (!work.isValid())
        return failure(QStringLiteral("백업 파일을 만들 수 없습니다."), result.archivePath);

    QString snapshot;
    QString dump;
    const QString database = DataStore::sqlitePath(request.dataFolder);
    if (request.server) {
        dump = work.filePath(QLatin1String(ServerDump::fileName));
        // The stop request reaches the dump as well, so a long pg_dump can end early.
        if (Status s = ServerDump::dump(*request.server, dump, request.stop); !s)
            return failure(s.error());
    } else if (QFileInfo::exists(database)) {
        snapshot = work.filePath(databaseName);
        if (Status s = DatabaseSnapshot::write(database, snapshot); !s)
            return failure(QStringLiteral("데이터베이스를 백업할 수 없습니다."), s.error());
    }
    QString manifest;
    if (!snapshot.isEmpty()) {
        const Result<QString> written
            = writeManifest(snapshot, work.filePath(QLatin1String(ArchiveManifest::fileName)));
        if (!written)
            return failure(QStringLiteral("데이터베이스를 백업할 수 없습니다."), written.error());
        manifest = *written;
    }
    // The dump takes the extra slot when there is one; otherwise the manifest does, and it may be
    // empty.
    ZipWriter writer = entriesOf(request, snapshot, dump.isEmpty() ? manifest : dump);
    if (writer.entryCount() == 0)
        return failure(QStringLiteral("백업할 파일이 없습니다."), request.dataFolder);
    const QString partial = work.filePath(QStringLiteral("archive.zip"));
    const Status written = writer.write(partial, progress, request.stop);
    // A stop is checked before the write's own status, so a write that ended because of the stop
    // reports the stop message rather than an error.
    if (request.stop && request.stop())
        return failure(ArchiveProgress::stoppedMessage());
    if (Status s = written; !s)
        return failure(QStringLiteral("백업 파일을 만들 수 없습니다."),
                       result.archivePath + QLatin1Char('\n') + s.error());
    // Synced inside the work folder before the rename, so a crash cannot leave a complete-looking
    // name over unwritten data.
    if (Status s = syncFile(partial); !s)
        return failure(QStringLiteral("백업 파일을 만들 수 없습니다."),
                       result.archivePath + QLatin1Char('\n') + s.error());
    // Two backups in the same minute: the older archive goes to the trash.
    if (QFileInfo::exists(result.archivePath) && !moveToTrash(result.archivePath))
        return failure(QStringLiteral("같은 이름의 백업 파일을 휴지통으로 옮길 수 없습니다."),
                       result.archivePath);
    // The rename happens only after any earlier archive of the same name went to the trash.
    if (!QFile::rename(partial, result.archivePath))
        return failure(QStringLiteral("백업 파일을 만들 수 없습니다."), result.archivePath);
    // The files of the data folder; the manifest is the archive's own.
    result.fileCount = int(writer.entryCount()) - (snapshot.isEmpty() ? 0 : 1);
    // Sent only on success, after the archive has its final name.
    if (progress)
        progress({ArchiveProgress::Stage::Finished, {}, 100, 100});
    return result;
}

} // namespace

Result<DataArchiveResult> MakeDataArchive(const DataArchiveRequest& request,
                                          const ArchiveProgressCallback& progress)
{
    // A regular backup holds the store as it is from here on; a write while
    // it packs, or a failed backup, counts as a change for the next one.
    const bool regular = request.prefix.isEmpty();
    if (regular)
        ChangesSinceBackup::markBackedUp(request.programFolder);
    const Result<DataArchiveResult> packed = pack(request, progress);
    // Only regular backups touch the flag; a failed safety copy leaves it as it was.
    if (regular && !packed)
        ChangesSinceBackup::markChanged(request.programFolder);
    return packed;
}

} // namespace DataArchive
