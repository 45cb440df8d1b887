#pragma once

#include "common/Result.h"

#include <QDate>
#include <QImage>
#include <QSqlDatabase>
#include <functional>
#include <memory>

class RowStore;

// One photo of a customer as the photo list shows it.
struct PhotoEntry
{
    qint64 photoNo = 0; // GoPhoto's counter; 0 for the main photo
    QString day;
    QString kind; // "대표", "시술전", "시술후"
    QString fileName; // bare name in the photo folder
    qint64 visitNo = 0;
};

// What a new photo is: whose, of which visit (0: none), the day and before
// or after the treatment.
struct NewPhoto
{
    QString gono;
    qint64 visitNo = 0;
    QDate day;
    QString kind;
};

// The photos of a customer beyond the main one (table GoPhoto): dated,
// before or after a treatment, each a JPEG in the photo folder under a name
// the program makes from the customer number, the day and a sequence
// number, so that no typed or chosen path decides where a file is written.
class CustomerPhotos
{
public:
    explicit CustomerPhotos(QSqlDatabase db);
    ~CustomerPhotos();

    static const QStringList& kinds(); // "시술전", "시술후"
    static QString mainKind(); // "대표"

    // The main photo (`imgpath`, the customer's Imgpath) first when there is
    // one, then the photos of GoPhoto, newest first.
    Result<QList<PhotoEntry>> of(const QString& gono, const QString& imgpath);

    // Copies a picture file (JPEG or BMP) into the photo folder as a new photo.
    Result<qint64> addFile(const NewPhoto& photo, const QString& sourcePath);
    Result<qint64> addImage(const NewPhoto& photo, const QImage& image);
    // The photo's row and its file.
    Status remove(qint64 photoNo);

    // The free file name for a new photo; refused for a number that cannot
    // be part of a file name.
    static Result<QString> fileNameFor(const NewPhoto& photo);

private:
    Result<qint64> add(const NewPhoto& photo, const std::function<Status(const QString& target)>& write);

    QSqlDatabase m_db;
    std::unique_ptr<RowStore> m_store;
};
