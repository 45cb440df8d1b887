#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace FieldEdit {

// A line edit for a text field of a catalogue table, named `objectName`,
// held to the field's byte size and to the code page (ByteLengthValidator).
QLineEdit* create(QWidget* parent, const QString& objectName, const QString& tableName,
                  const QString& fieldName);

} // namespace FieldEdit
