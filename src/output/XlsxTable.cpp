/*
 * Builds an xlsx file with libxlsxwriter, which writes only to a path, so write() makes the
 * workbook in a temporary file and then copies its bytes to the device. writeWorkbook puts bold
 * captions in the first row and each grid row below it. Numbers are written as numbers, in a
 * format derived from their shown text; other non-empty texts become strings.
 */
#include "XlsxTable.h"

#include "ExportSource.h"
#include "common/FilePath.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryFile>
#include <xlsxwriter.h>

namespace {

constexpr int maxTextLength = 32767;

bool writeWorkbook(const ExportSource& source, const QByteArray& path, QString* error)
{
    lxw_workbook_options options{};
    // In constant-memory mode the library flushes a row once a later row is started, so rows must
    // be written top to bottom, as the loops below do. The tmpdir bytes must stay alive until
    // workbook_close.
    options.constant_memory = LXW_TRUE;
    const QByteArray tmpdir = QFile::encodeName(QDir::tempPath());
    options.tmpdir = const_cast<char*>(tmpdir.constData());
    lxw_workbook* book = workbook_new_opt(path.constData(), &options);
    if (!book) {
        *error = QStringLiteral("xlsx workbook could not be created");
        return false;
    }
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    QHash<QString, lxw_format*> formats;

    const int columns = source.columnCount();
    for (int c = 0; c < columns; ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), source.caption(c).toUtf8().constData(), bold);
    for (int row = 0; row < source.rowCount(); ++row) {
        const lxw_row_t rw = lxw_row_t(row + 1);
        for (int c = 0; c < columns; ++c) {
            const QString shown = source.text(row, c);
            if (const std::optional<double> number = source.number(row, c)) {
                const QString code = ShownNumberFormat::of(shown).spreadsheetCode();
                // Each distinct code gets one format, created on first use; the hash keeps the
                // pointer so later cells with the same code reuse that format.
                lxw_format*& format = formats[code];
                if (!format) {
                    format = workbook_add_format(book);
                    format_set_num_format(format, code.toUtf8().constData());
                }
                worksheet_write_number(sheet, rw, lxw_col_t(c), *number, format);
            } else if (!shown.isEmpty()) {
                worksheet_write_string(sheet, rw, lxw_col_t(c),
                                       shown.left(maxTextLength).toUtf8().constData(), nullptr);
            }
        }
    }
    const lxw_error closed = workbook_close(book);
    if (closed != LXW_NO_ERROR) {
        *error = QString::fromUtf8(lxw_strerror(closed));
        return false;
    }
    return true;
}

} // namespace

bool XlsxTable::write(const ExportSource& source, QIODevice& out, QString* error)
{
    QTemporaryFile temp(FilePath::join(QDir::tempPath(), QStringLiteral("hanvara-XXXXXX.xlsx")));
    if (!temp.open()) {
        *error = temp.errorString();
        return false;
    }
    // Opening the temporary file only reserves a unique name. It is closed so the library can
    // write to it by path, and it is removed when temp goes out of scope.
    temp.close();
    if (!writeWorkbook(source, QFile::encodeName(temp.fileName()), error))
        return false;
    QFile made(temp.fileName());
    if (!made.open(QIODevice::ReadOnly)) {
        *error = made.errorString();
        return false;
    }
    while (!made.atEnd()) {
        // Copied in pieces of 1 MiB (1 << 20 bytes); a short write fails the whole export.
        const QByteArray chunk = made.read(1 << 20);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size()) {
            *error = out.errorString();
            return false;
        }
    }
    return true;
}
