#pragma once

#include "CustomerRecords.h"
#include "common/Result.h"

#include <QImage>
#include <QSqlDatabase>
#include <QString>

// The one photo of a customer: a JPEG file named after the customer number
// in the photo folder, linked through the customer's `Imgpath` (the file
// name alone). The link survives a renumbering, so the file keeps the name
// it was saved under.
class CustomerPhoto
{
public:
    explicit CustomerPhoto(QSqlDatabase db);

    static QString fileNameFor(const QString& gono);
    // The file an `Imgpath` names in the photo folder; empty when it names none.
    static QString pathOf(const QString& imgpath);
    // The stored picture; a null image when there is none or it cannot be read.
    static QImage load(const QString& imgpath);
    // Creates the photo folder (one level) when it is missing.
    static Status ensureFolder();

    // The customer's link as stored now, and whether the file it names is there.
    QString imgpathOf(qint64 customerNo);
    bool hasFile(qint64 customerNo);

    // Stores a picture file as the customer's photo: a JPEG as it is, a
    // bitmap converted to JPEG, anything else refused.
    Status storeFile(qint64 customerNo, const QString& sourcePath);
    Status storeImage(qint64 customerNo, const QImage& image);
    // Removes the photo file and the link to it.
    Status remove(qint64 customerNo);

    // Writes a picture file to `target`: a JPEG as it is, a bitmap converted
    // to JPEG, anything else refused.
    static Status copyPicture(const QString& sourcePath, const QString& target);
    static Status writeImage(const QImage& image, const QString& target);

    static const QString unsupportedFormatMessage;

private:
    // The photo file the customer's number names, after making sure the folder exists.
    Result<QString> targetFileName(qint64 customerNo);
    Status link(qint64 customerNo, const QString& imgpath);

    CustomerRecords m_records;
};
