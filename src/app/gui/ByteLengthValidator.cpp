/*
 * Limits line edits to a CP949 byte count. limit() reads a text field's size from the table
 * catalogue and sets both a character cap and this validator on the edit. validate refuses any
 * text over the byte count, and fixup cuts the text down to fit.
 */
#include "ByteLengthValidator.h"

#include "common/Cp949.h"
#include "data/TableCatalogue.h"

#include <QLineEdit>

ByteLengthValidator::ByteLengthValidator(int maxBytes, QObject* parent)
    : QValidator(parent)
    , m_maxBytes(maxBytes)
{
}

void ByteLengthValidator::limit(QLineEdit* edit, const QString& tableName, const QString& fieldName)
{
    const FieldDef* field = TableCatalogue::get(tableName).field(fieldName);
    // Fields missing from the catalogue, fields that are not text and fields with no positive size
    // leave the edit unlimited.
    if (!field || field->type != FieldType::Text || field->size <= 0)
        return;
    // The character cap alone is not enough: a 10-byte field allows 10 characters, but five Hangul
    // syllables already fill its 10 bytes, so the validator refuses the sixth.
    edit->setMaxLength(field->size);
    edit->setValidator(new ByteLengthValidator(field->size, edit));
}

QValidator::State ByteLengthValidator::validate(QString& input, int&) const
{
    return Cp949::byteLength(input) <= m_maxBytes ? Acceptable : Invalid;
}

void ByteLengthValidator::fixup(QString& input) const
{
    input = Cp949::truncated(input, m_maxBytes);
}
