/*
 * Checks that the typed text is a plain number and, if it is not, returns a message naming the
 * field and the text; conversion and the range check are left to FieldInput::amount.
 */
#include "EntryNumber.h"

#include "data/FieldInput.h"

Result<double> EntryNumber::parse(const QString& text, const QString& fieldCaption)
{
    if (!FieldInput::plainNumber(text))
        return Result<double>::failure(notANumberMessage(text, fieldCaption));
    return FieldInput::amount(text, fieldCaption);
}

QString EntryNumber::notANumberMessage(const QString& text, const QString& fieldCaption)
{
    return QStringLiteral("%1에 숫자를 입력하세요.\r'%2'은(는) 숫자가 아닙니다.").arg(fieldCaption, text);
}
