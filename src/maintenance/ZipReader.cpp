/*
 * Reads a zip archive through libzip. open lists each entry's name, size, modification time and
 * whether it is a Unix symbolic link. extractAll first runs checkNames to refuse links and names
 * that are not plain file names, then writes each entry into one folder while a ProgressCounter
 * reports bytes and watches the stop request. The archive handle stays open from open until
 * destruction, where it is discarded without writing anything.
 */
#include "ZipReader.h"

#include "common/ErrorDetails.h"
#include "common/FilePath.h"

#include <QFile>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace {

QString libzipError(int code)
{
    zip_error_t error;
    // Turns a libzip error code into its text, marked by ErrorDetails.
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromLocal8Bit(zip_error_strerror(&error));
    zip_error_fini(&error);
    return ErrorDetails::mark(text);
}

} // namespace

ZipReader::~ZipReader()
{
    if (m_archive)
        zip_discard(m_archive);
}

Status ZipReader::open(const QString& path)
{
    int code = 0;
    // ZIP_CHECKCONS asks libzip to check the archive's consistency on open, so a damaged archive
    // can fail here instead of during extraction.
    m_archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!m_archive)
        return Status::failure(libzipError(code));
    const zip_int64_t count = zip_get_num_entries(m_archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(m_archive, zip_uint64_t(i), 0, &st) != 0)
            return Status::failure(ErrorDetails::mark(QString::fromLocal8Bit(zip_strerror(m_archive))));
        Entry entry;
        entry.name = QString::fromUtf8(st.name);
        // A size libzip cannot give counts as 0 and adds nothing to the progress total.
        entry.size = (st.valid & ZIP_STAT_SIZE) ? qint64(st.size) : 0;
        if (st.valid & ZIP_STAT_MTIME)
            entry.modified = QDateTime::fromSecsSinceEpoch(st.mtime);
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        // Only entries made on Unix carry a file mode in the high 16 bits of the external
        // attributes, and a link is told by its S_IFMT type. Entries from other systems are taken
        // as not links.
        if (zip_file_get_external_attributes(m_archive, zip_uint64_t(i), 0, &system, &attributes) == 0
            && system == ZIP_OPSYS_UNIX)
            entry.isLink = ((attributes >> 16) & S_IFMT) == S_IFLNK;
        m_entries << entry;
    }
    return Status::success();
}

bool ZipReader::isPlainFileName(const QString& name)
{
    static const QString forbidden = QStringLiteral("/\\:");
    // Refuses any name that could reach outside the folder or into a subfolder: an empty name,
    // ".", any "..", even inside a name, a slash, backslash or colon, and control characters. For
    // example, a/b.txt and x..y are refused, while data.db passes.
    if (name.isEmpty() || name == QLatin1String(".") || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name) {
        if (forbidden.contains(c) || c.unicode() < 0x20)
            return false;
    }
    return true;
}

Status ZipReader::checkNames() const
{
    for (const Entry& entry : m_entries) {
        if (entry.isLink || !isPlainFileName(entry.name))
            return Status::failure(QStringLiteral("압축 파일에 복구할 수 없는 항목이 있습니다.\r\r")
                                   + entry.name);
    }
    return Status::success();
}

Status ZipReader::extractAll(const QString& folder, const ArchiveProgressCallback& progress,
                             const StopRequest& stop) const
{
    if (Status s = checkNames(); !s)
        return s;
    qint64 total = 0;
    // Sizes are summed first, so the counter knows its total before the first byte is written.
    for (const Entry& entry : m_entries)
        total += entry.size;
    ProgressCounter counter(progress, total, stop);
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        // Extraction stops at the first failing entry; files already written stay in the folder.
        if (Status s = extract(i, FilePath::join(folder, m_entries.at(i).name), counter); !s)
            return s;
    }
    counter.report(ArchiveProgress::Stage::Finished);
    return Status::success();
}

Status ZipReader::extract(qsizetype index, const QString& target, ProgressCounter& counter) const
{
    const Entry& entry = m_entries.at(index);
    counter.startFile(entry.name, entry.size);
    zip_file_t* source = zip_fopen_index(m_archive, zip_uint64_t(index), 0);
    if (!source)
        return Status::failure(entry.name
                               + ErrorDetails::mark(QString::fromLocal8Bit(zip_strerror(m_archive))));
    QFile file(target);
    // An existing file at the target path is truncated and overwritten.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        zip_fclose(source);
        return Status::failure(entry.name + ErrorDetails::mark(file.errorString()));
    }
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    for (;;) {
        // libzip checks the CRC when the entry's last byte has been read.
        const zip_int64_t got = zip_fread(source, buffer.data(), zip_uint64_t(buffer.size()));
        if (got < 0) {
            const QString text = QString::fromLocal8Bit(zip_error_strerror(zip_file_get_error(source)));
            zip_fclose(source);
            return Status::failure(entry.name + ErrorDetails::mark(text));
        }
        if (got == 0)
            break;
        // A short write fails the entry.
        if (file.write(buffer.constData(), got) != got) {
            zip_fclose(source);
            return Status::failure(entry.name + ErrorDetails::mark(file.errorString()));
        }
        counter.advance(got);
        if (counter.stopRequested()) {
            zip_fclose(source);
            return Status::failure(ArchiveProgress::stoppedMessage());
        }
    }
    zip_fclose(source);
    // The data is flushed and synced to disk before the entry counts as done; the modification
    // time, when known, is set last.
    if (!file.flush() || ::fsync(file.handle()) != 0)
        return Status::failure(entry.name + ErrorDetails::mark(file.errorString()));
    if (entry.modified.isValid())
        file.setFileTime(entry.modified, QFileDevice::FileModificationTime);
    return Status::success();
}
