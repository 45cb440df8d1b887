/*
 * Creates a named line edit, held through ByteLengthValidator to the given catalogue field's byte
 * size and to the code page.
 */
#include "FieldEdit.h"

#include "ByteLengthValidator.h"

#include <QLineEdit>

namespace FieldEdit {

QLineEdit* create(QWidget* parent, const QString& objectName, const QString& tableName,
                  const QString& fieldName)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    ByteLengthValidator::limit(edit, tableName, fieldName);
    return edit;
}

} // namespace FieldEdit
