#pragma once

#include <QHash>
#include <QString>

// The text of a reminder from its rule's template. A placeholder is the
// field's name in braces: {성명}, {예약일}, {예약시간}, {시술명}, {매장명},
// {매장전화}. Any other text in braces stays as typed.
namespace ReminderText {

QStringList placeholders();
QString fill(const QString& templateText, const QHash<QString, QString>& values);

} // namespace ReminderText
