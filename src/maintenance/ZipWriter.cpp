/*
 * Packs a list of files into a zip archive through libzip, handing each file to libzip as a
 * callback source rather than a path. write() opens the archive, adds one source per entry with
 * its compression choice, and leaves the actual reading to zip_close(). zip_close() drives
 * readFile() through open, read, close and free for each file. Every source shares write()'s
 * ProgressCounter and its count of files still open, so both must live until zip_close() returns.
 * Any failure discards the archive with zip_discard() and returns libzip's error text.
 */
#include "ZipWriter.h"

#include "common/ErrorDetails.h"

#include <QFile>
#include <zip.h>

namespace {

// The state of one file while libzip reads it.
struct FileSource
{
    ZipWriter::Entry entry;
    ProgressCounter* progress = nullptr;
    // Points at write()'s count of files not yet closed; the source that brings it to zero reports
    // Saving.
    int* filesLeft = nullptr;
    QFile file;
    // Handed back to libzip by ZIP_SOURCE_ERROR; initialised in write() and finished in
    // ZIP_SOURCE_FREE.
    zip_error_t error;
};

zip_int64_t readFile(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto* source = static_cast<FileSource*>(state);
    switch (command) {
    // A file that cannot be opened fails with ZIP_ER_OPEN, which makes zip_close() fail. On
    // success the counter starts the file with the entry's declared size, not the file's length on
    // disk.
    case ZIP_SOURCE_OPEN:
        source->file.setFileName(source->entry.sourcePath);
        if (!source->file.open(QIODevice::ReadOnly)) {
            zip_error_set(&source->error, ZIP_ER_OPEN, 0);
            return -1;
        }
        source->progress->startFile(source->entry.entryName, source->entry.size);
        return 0;
    case ZIP_SOURCE_READ: {
        // The stop is checked before every chunk, so a stop takes effect within one read;
        // ZIP_ER_CANCELLED makes zip_close() fail and write() discards the archive.
        if (source->progress->stopRequested()) {
            zip_error_set(&source->error, ZIP_ER_CANCELLED, 0);
            return -1;
        }
        const qint64 got = source->file.read(static_cast<char*>(data), qint64(length));
        if (got < 0) {
            zip_error_set(&source->error, ZIP_ER_READ, 0);
            return -1;
        }
        // Progress counts the bytes actually read; the zero returned at end of file adds nothing
        // and tells libzip the file is done.
        source->progress->advance(got);
        return got;
    }
    case ZIP_SOURCE_CLOSE:
        source->file.close();
        // With three entries, the third close takes the count from 1 to 0 and Saving is reported
        // while libzip finishes the archive; with no entries no close happens and Saving is not
        // reported.
        if (--*source->filesLeft == 0)
            source->progress->report(ArchiveProgress::Stage::Saving);
        return 0;
    case ZIP_SOURCE_STAT: {
        // Only size and mtime are marked valid, both taken from the entry, so the stored time is
        // the entry's modified time in whole seconds.
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->size = zip_uint64_t(source->entry.size);
        st->mtime = time_t(source->entry.modified.toSecsSinceEpoch());
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        return sizeof(*st);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&source->error, data, length);
    // Once zip_source_function() has accepted the state, this is the only place that deletes it.
    case ZIP_SOURCE_FREE:
        zip_error_fini(&source->error);
        delete source;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    // Commands outside the SUPPORTS bitmap fail with ZIP_ER_OPNOTSUPP.
    default:
        zip_error_set(&source->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

QString errorText(zip_t* archive)
{
    return ErrorDetails::mark(QString::fromLocal8Bit(zip_error_strerror(zip_get_error(archive))));
}

} // namespace

qint64 ZipWriter::totalBytes() const
{
    // The counter's whole is the sum of the declared sizes: entries of 100 and 300 bytes give 400.
    qint64 total = 0;
    for (const Entry& entry : m_entries)
        total += entry.size;
    return total;
}

Status ZipWriter::write(const QString& path, const ArchiveProgressCallback& progress, const StopRequest& stop)
{
    int openError = 0;
    // ZIP_TRUNCATE empties an existing archive at the path. zip_open gives only an error code, so
    // its text comes from a temporary zip_error_t.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &openError);
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, openError);
        const QString text = QString::fromLocal8Bit(zip_error_strerror(&error));
        zip_error_fini(&error);
        return Status::failure(ErrorDetails::mark(text));
    }
    // Every source refers to the counter and to filesLeft during zip_close(), so both stay on this
    // frame until it returns.
    ProgressCounter counter(progress, totalBytes(), stop);
    int filesLeft = int(m_entries.size());
    for (const Entry& entry : m_entries) {
        auto* state = new FileSource;
        state->entry = entry;
        state->progress = &counter;
        state->filesLeft = &filesLeft;
        zip_error_init(&state->error);
        zip_source_t* source = zip_source_function(archive, readFile, state);
        // libzip did not take the state, so it is freed here.
        if (!source) {
            zip_error_fini(&state->error);
            delete state;
            const QString text = errorText(archive);
            zip_discard(archive);
            return Status::failure(text);
        }
        const QByteArray name = entry.entryName.toUtf8();
        // Names are stored as UTF-8; ZIP_FL_OVERWRITE makes a second entry with the same name
        // replace the first instead of failing.
        const zip_int64_t index
            = zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            // Freeing the source that was not added runs its FREE command, which deletes the
            // state.
            zip_source_free(source);
            const QString text = errorText(archive);
            zip_discard(archive);
            return Status::failure(text);
        }
        // Compressed entries are deflated at level 6; all others are stored as they are.
        zip_set_file_compression(archive, zip_uint64_t(index),
                                 entry.compressed ? ZIP_CM_DEFLATE : ZIP_CM_STORE, entry.compressed ? 6 : 0);
    }
    // All the file reading happens here, so a failed open, a failed read or a stop shows up as a
    // failing close.
    if (zip_close(archive) != 0) {
        const QString text = errorText(archive);
        zip_discard(archive);
        return Status::failure(text);
    }
    return Status::success();
}
