/*
 * Keeps the extra customer photos: each GoPhoto row names a file in the photo folder, and `of`
 * lists the main photo from Imgpath ahead of them. Adding a photo first builds a name from the
 * customer number, the day, the kind and the first unused sequence number. A caller-supplied
 * writer then puts the file there, and only then is the row inserted. If the insert fails, the
 * file is removed again. Removing reads the row, deletes its file, then deletes the row.
 */
#include "CustomerPhotos.h"

#include "CustomerPhoto.h"
#include "common/DateText.h"
#include "common/FilePath.h"
#include "data/RowStore.h"
#include "data/SqlDialect.h"
#include "data/StoreHealth.h"
#include "data/TableCatalogue.h"
#include "settings/ProgramFolders.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>

namespace {

const TableDef& photoTable()
{
    return TableCatalogue::get(QStringLiteral("GoPhoto"));
}

QString readFailure()
{
    return QStringLiteral("고객 사진 목록을 읽지 못했습니다.");
}

QString writeFailure()
{
    return StoreHealth::failedWrite(QStringLiteral("고객 사진을 저장하지 못했습니다."));
}

} // namespace

CustomerPhotos::CustomerPhotos(QSqlDatabase db)
    : m_db(db)
    , m_store(std::make_unique<RowStore>(db))
{
}

CustomerPhotos::~CustomerPhotos() = default;

const QStringList& CustomerPhotos::kinds()
{
    static const QStringList list{QStringLiteral("시술전"), QStringLiteral("시술후")};
    return list;
}

QString CustomerPhotos::mainKind()
{
    return QStringLiteral("대표");
}

Result<QList<PhotoEntry>> CustomerPhotos::of(const QString& gono, const QString& imgpath)
{
    QList<PhotoEntry> photos;
    // The main photo has photo number 0, no day and visit 0, which sets it apart from GoPhoto
    // rows.
    if (!imgpath.trimmed().isEmpty())
        photos.append({0, QString(), mainKind(), QFileInfo(CustomerPhoto::pathOf(imgpath)).fileName(), 0});
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    auto q = [](const char* name) { return SqlDialect::quoted(QLatin1String(name)); };
    // Day descending, then Num descending, so of two photos on the same day the one with the
    // higher Num comes first.
    query.prepare(
        QStringLiteral("SELECT %1, %2, %3, %4, %5 FROM %6 WHERE %7 = ? ORDER BY %2 DESC, %1 DESC")
            .arg(q("Num"), q("GDate"), q("Kind"), q("FileName"), q("InoutNo"), q("GoPhoto"), q("Gono")));
    query.addBindValue(gono);
    if (!query.exec()) {
        StoreHealth::note(query.lastError());
        return Result<QList<PhotoEntry>>::failure(readFailure());
    }
    while (query.next())
        photos.append({query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
                       query.value(3).toString(), query.value(4).toLongLong()});
    return photos;
}

Result<QString> CustomerPhotos::fileNameFor(const NewPhoto& photo)
{
    // Only letters, digits, underscore and hyphen, 1 to 16 characters, so the number cannot carry
    // a path or other characters into the file name.
    static const QRegularExpression safeNumber(QStringLiteral("^[0-9A-Za-z_-]{1,16}$"));
    const QString gono = photo.gono.trimmed();
    if (!safeNumber.match(gono).hasMatch())
        return Result<QString>::failure(QStringLiteral("고객 번호로 사진 파일 이름을 만들 수 없습니다."));
    if (!photo.day.isValid())
        return Result<QString>::failure(QStringLiteral("촬영일을 올바르게 입력하세요."));
    if (!kinds().contains(photo.kind))
        return Result<QString>::failure(QStringLiteral("사진 구분(시술전, 시술후)을 선택하세요."));
    // The stem is the number, the day as yyyyMMdd, and "b" for the first kind or "a" for the
    // second. The loop then tries _1.jpg, _2.jpg and so on up to _999.jpg, taking the first name
    // with no file yet.
    const QString stem = QStringLiteral("%1_%2_%3")
                             .arg(gono, photo.day.toString(QStringLiteral("yyyyMMdd")),
                                  photo.kind == kinds().first() ? QStringLiteral("b") : QStringLiteral("a"));
    const QString folder = ProgramFolders::PhotoFolder();
    for (int n = 1; n < 1000; ++n) {
        const QString name = QStringLiteral("%1_%2.jpg").arg(stem).arg(n);
        if (!QFileInfo::exists(FilePath::join(folder, name)))
            return name;
    }
    return Result<QString>::failure(QStringLiteral("이 날의 사진이 너무 많습니다."));
}

Result<qint64> CustomerPhotos::add(const NewPhoto& photo, const std::function<Status(const QString&)>& write)
{
    const Result<QString> name = fileNameFor(photo);
    if (!name)
        return Result<qint64>::failure(name.error());
    // The folder is created only after the name is accepted; choosing the name needs only the
    // folder's path.
    if (const Status folder = CustomerPhoto::ensureFolder(); !folder)
        return Result<qint64>::failure(folder.error());
    const QString target = FilePath::join(ProgramFolders::PhotoFolder(), *name);
    if (const Status written = write(target); !written)
        return Result<qint64>::failure(written.error());
    // The number is stored trimmed, matching the file name built from it.
    const Result<qint64> stored = m_store->insert(photoTable(),
                                                  {{QStringLiteral("Gono"), photo.gono.trimmed()},
                                                   {QStringLiteral("InoutNo"), photo.visitNo},
                                                   {QStringLiteral("GDate"), FormatDay(photo.day)},
                                                   {QStringLiteral("Kind"), photo.kind},
                                                   {QStringLiteral("FileName"), *name}});
    if (!stored) {
        // No row names the file: it is not left behind.
        QFile::remove(target);
        return Result<qint64>::failure(writeFailure());
    }
    return stored;
}

Result<qint64> CustomerPhotos::addFile(const NewPhoto& photo, const QString& sourcePath)
{
    return add(photo, [&sourcePath](const QString& target) {
        return CustomerPhoto::copyPicture(sourcePath, target);
    });
}

Result<qint64> CustomerPhotos::addImage(const NewPhoto& photo, const QImage& image)
{
    return add(photo, [&image](const QString& target) { return CustomerPhoto::writeImage(image, target); });
}

Status CustomerPhotos::remove(qint64 photoNo)
{
    const Result<QVariantMap> row = m_store->fetchOne(photoTable(), QStringLiteral("Num"), photoNo);
    // A failed read stops the removal, so no file is deleted for a row that could not be checked.
    // A missing row counts as already removed.
    if (!row)
        return Status::failure(writeFailure());
    if (row->isEmpty())
        return Status::success();
    const QString path = CustomerPhoto::pathOf(row->value(QStringLiteral("FileName")).toString());
    // The file goes first: if it cannot be deleted, the row stays, so the photo is still listed
    // and the removal can be tried again.
    if (!path.isEmpty() && QFileInfo(path).isFile() && !QFile::remove(path))
        return Status::failure(QStringLiteral("사진 파일을 지울 수 없습니다."));
    return m_store->remove(photoTable(), QStringLiteral("Num"), photoNo).status();
}
