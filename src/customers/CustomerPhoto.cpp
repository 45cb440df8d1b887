/*
 * Manages a customer's single main photo. A picture is written into the photo folder under a name
 * made from the customer number. The customer's Imgpath is then set to that bare name through
 * CustomerRecords. Reading goes the other way: any stored Imgpath is reduced to its file-name part
 * and joined to the photo folder, so hasFile, load and remove look only inside that folder. JPEG
 * bytes are written unchanged, and bitmaps are re-encoded as JPEG at quality 90, both through
 * QSaveFile.
 */
#include "CustomerPhoto.h"

#include "common/FilePath.h"
#include "settings/ProgramFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <functional>

namespace {

const QString imgpathField = QStringLiteral("Imgpath");
const QString folderFailure = QStringLiteral("사진 폴더를 만들 수 없습니다.");
const QString readFailure = QStringLiteral("사진 파일을 읽을 수 없습니다.");
const QString writeFailure = QStringLiteral("사진 파일을 저장할 수 없습니다.");
const QString deleteFailure = QStringLiteral("사진 파일을 지울 수 없습니다.");
const QString nameFailure = QStringLiteral("고객 번호로 사진 파일 이름을 만들 수 없습니다.");

enum class PictureKind
{
    Jpeg,
    Bitmap,
    Other
};

// Told by the first bytes, so that a renamed file is still known for what it is.
PictureKind kindOf(const QByteArray& content)
{
    if (content.startsWith("\xFF\xD8\xFF"))
        return PictureKind::Jpeg;
    if (content.startsWith("BM"))
        return PictureKind::Bitmap;
    return PictureKind::Other;
}

Status writeWhole(const QString& path, const std::function<bool(QSaveFile&)>& write)
{
    QSaveFile file(path);
    // commit is reached only after the writer succeeded. Without commit QSaveFile discards its
    // temporary file, so the target is either replaced whole or left as it was.
    if (!file.open(QIODevice::WriteOnly) || !write(file) || !file.commit())
        return Status::failure(writeFailure);
    return Status::success();
}

Status writeJpeg(const QString& path, const QImage& image)
{
    return writeWhole(path, [&image](QSaveFile& file) { return image.save(&file, "JPG", 90); });
}

// Only the name part of a stored link counts, so a link can never reach
// outside the photo folder. Links from older data may hold Windows paths.
QString bareFileName(QString imgpath)
{
    // Example: "C:\photos\0012.jpg" and "../x/0012.jpg" both give "0012.jpg".
    return QFileInfo(imgpath.replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
}

} // namespace

const QString CustomerPhoto::unsupportedFormatMessage
    = QStringLiteral("이미지는 BMP 또는 JPG 형식만 지원됩니다.");

CustomerPhoto::CustomerPhoto(QSqlDatabase db)
    : m_records(db)
{
}

QString CustomerPhoto::fileNameFor(const QString& gono)
{
    return gono + QStringLiteral(".jpg");
}

QString CustomerPhoto::pathOf(const QString& imgpath)
{
    const QString name = bareFileName(imgpath);
    const QString folder = ProgramFolders::PhotoFolder();
    // An empty name or an unset photo folder gives an empty path, which callers take as no file.
    return name.isEmpty() || folder.isEmpty() ? QString() : FilePath::join(folder, name);
}

QImage CustomerPhoto::load(const QString& imgpath)
{
    const QString path = pathOf(imgpath);
    return path.isEmpty() ? QImage() : QImage(path);
}

Status CustomerPhoto::ensureFolder()
{
    const QString folder = ProgramFolders::PhotoFolder();
    if (folder.isEmpty())
        return Status::failure(folderFailure);
    // QDir::mkdir makes only the last level, so a missing parent folder ends in failure.
    if (QFileInfo(folder).isDir() || QDir().mkdir(folder))
        return Status::success();
    return Status::failure(folderFailure);
}

Status CustomerPhoto::copyPicture(const QString& sourcePath, const QString& target)
{
    QFile source(sourcePath);
    if (!QFileInfo(sourcePath).isFile() || !source.open(QIODevice::ReadOnly))
        return Status::failure(readFailure);
    const QByteArray content = source.readAll();
    const PictureKind kind = kindOf(content);
    if (kind == PictureKind::Other)
        return Status::failure(unsupportedFormatMessage);
    // Decoding checks that the bytes really form a picture before anything is written. The decoded
    // image itself is used only for bitmaps.
    const QImage image = QImage::fromData(content, kind == PictureKind::Jpeg ? "JPG" : "BMP");
    if (image.isNull())
        return Status::failure(readFailure);
    return kind == PictureKind::Jpeg
        ? writeWhole(target, [&content](QSaveFile& file) { return file.write(content) == content.size(); })
        : writeJpeg(target, image);
}

Status CustomerPhoto::writeImage(const QImage& image, const QString& target)
{
    if (image.isNull())
        return Status::failure(writeFailure);
    return writeJpeg(target, image);
}

Status CustomerPhoto::storeFile(qint64 customerNo, const QString& sourcePath)
{
    const Result<QString> name = targetFileName(customerNo);
    if (!name)
        return name.status();
    const Status written = copyPicture(sourcePath, ProgramFolders::PhotoFolder() + *name);
    // The link is updated only after the file is written. A failed link update returns its failure
    // with the new file already in the folder.
    return written ? link(customerNo, *name) : written;
}

Status CustomerPhoto::storeImage(qint64 customerNo, const QImage& image)
{
    if (image.isNull())
        return Status::failure(writeFailure);
    const Result<QString> name = targetFileName(customerNo);
    if (!name)
        return name.status();
    const Status written = writeImage(image, ProgramFolders::PhotoFolder() + *name);
    return written ? link(customerNo, *name) : written;
}

QString CustomerPhoto::imgpathOf(qint64 customerNo)
{
    return m_records.customer(customerNo).value(imgpathField).toString();
}

bool CustomerPhoto::hasFile(qint64 customerNo)
{
    const QString path = pathOf(imgpathOf(customerNo));
    return !path.isEmpty() && QFileInfo(path).isFile();
}

Status CustomerPhoto::remove(qint64 customerNo)
{
    // A missing file is not an error: the link is cleared either way. Only a file that exists but
    // cannot be deleted stops the unlinking.
    if (hasFile(customerNo) && !QFile::remove(pathOf(imgpathOf(customerNo))))
        return Status::failure(deleteFailure);
    return link(customerNo, QString());
}

Result<QString> CustomerPhoto::targetFileName(qint64 customerNo)
{
    const QString gono = m_records.customer(customerNo).value(QStringLiteral("Gono")).toString().trimmed();
    const QString name = fileNameFor(gono);
    // A number holding a path separator makes a name whose bare part differs, so it is refused.
    // Example: "a/b" gives "a/b.jpg", whose bare name is "b.jpg".
    if (gono.isEmpty() || bareFileName(name) != name)
        return Result<QString>::failure(nameFailure);
    if (const Status folder = ensureFolder(); !folder)
        return Result<QString>::failure(folder.error());
    return name;
}

Status CustomerPhoto::link(qint64 customerNo, const QString& imgpath)
{
    return m_records.updateCustomer(customerNo, {{imgpathField, imgpath}});
}
