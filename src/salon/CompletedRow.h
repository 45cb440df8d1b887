#pragma once

#include <QString>
#include <QVariantMap>

// A row filled from an entry dialog and ready to be stored, or the reason it
// is not: the message to show and the field whose control takes the focus.
struct CompletedRow
{
    QVariantMap row;
    QString failedField; // empty when the row is complete
    QString message;

    bool ok() const { return failedField.isEmpty(); }
    static CompletedRow failure(const QString& field, const QString& message)
    {
        return CompletedRow{{}, field, message};
    }
};
