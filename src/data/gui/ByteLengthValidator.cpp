/*
 * Checks text against the CP949 code page and against a field's byte size taken from Fields.
 * refusal gives the reason. For line edits, validate refuses the key and fixup keeps only the
 * storable part, while plain-text edits are trimmed after each change. A refusal is shown as a
 * tooltip under the field.
 */
#include "data/gui/ByteLengthValidator.h"

#include "common/Cp949.h"
#include "data/Fields.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QToolTip>

namespace {

int byteSizeOf(const QString& tableName, const QString& fieldName)
{
    const FieldDef& field = Fields::of(tableName, fieldName);
    // Only text fields have a byte size; any other type gives 0, which means no length limit.
    return field.type == FieldType::Text ? field.size : 0;
}

bool fitsCodePage(const QString& text)
{
    // A character fits when it survives a round trip through CP949 unchanged.
    return Cp949::decode(Cp949::encode(text)) == text;
}

// The text without the characters CP949 cannot hold, cut to maxBytes.
QString storablePart(const QString& text, int maxBytes)
{
    QString kept;
    for (const QChar c : text) {
        if (fitsCodePage(QString(c)))
            kept += c;
    }
    // Characters that do not fit are dropped first, so the byte cut counts only storable text.
    return maxBytes > 0 ? Cp949::truncated(kept, maxBytes) : kept;
}

// Shown once the key has been refused, below the field that refused it.
void sayBeside(QWidget* field, const QString& text)
{
    // Deferred with a zero timer so the tooltip appears after the refused key is handled; the
    // QPointer skips it when the field is gone by then.
    QTimer::singleShot(0, field, [field = QPointer<QWidget>(field), text] {
        if (field)
            QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), text, field);
    });
}

} // namespace

ByteLengthValidator::ByteLengthValidator(int maxBytes, QObject* parent)
    : QValidator(parent)
    , m_maxBytes(maxBytes)
{
}

void ByteLengthValidator::limit(QLineEdit* edit, const QString& tableName, const QString& fieldName)
{
    const int size = byteSizeOf(tableName, fieldName);
    // setMaxLength counts characters, not bytes: it only caps the edit, while the validator
    // enforces the byte limit.
    if (size > 0)
        edit->setMaxLength(size);
    edit->setValidator(new ByteLengthValidator(size, edit));
}

void ByteLengthValidator::holdToCodePage(QLineEdit* edit)
{
    edit->setMaxLength(32767); // QLineEdit's own default: no limit
    edit->setValidator(new ByteLengthValidator(0, edit));
}

void ByteLengthValidator::limit(QComboBox* list, const QString& tableName, const QString& fieldName)
{
    if (QLineEdit* edit = list->lineEdit())
        limit(edit, tableName, fieldName);
}

void ByteLengthValidator::limit(QPlainTextEdit* edit, const QString& tableName, const QString& fieldName)
{
    const int size = byteSizeOf(tableName, fieldName);
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, size] {
        const QString text = edit->toPlainText();
        const QString why = refusal(text, size);
        if (why.isEmpty())
            return;
        // Blocks textChanged while the text is replaced, so this handler does not run again on its
        // own change.
        const QSignalBlocker blocker(edit);
        edit->setPlainText(storablePart(text, size));
        edit->moveCursor(QTextCursor::End);
        sayBeside(edit, why);
    });
}

QString ByteLengthValidator::refusal(const QString& input, int maxBytes)
{
    if (!fitsCodePage(input))
        return QStringLiteral("이 글자는 저장할 수 없습니다.\n한글, 영문, 숫자와 완성형 기호만 입력하세요.");
    if (maxBytes > 0 && Cp949::byteLength(input) > maxBytes)
        return QStringLiteral("더 입력할 수 없습니다. (최대 %1바이트, 한글은 2바이트)").arg(maxBytes);
    return QString();
}

QValidator::State ByteLengthValidator::validate(QString& input, int&) const
{
    const QString why = refusal(input, m_maxBytes);
    if (why.isEmpty())
        return Acceptable;
    if (auto* edit = qobject_cast<QWidget*>(parent()))
        sayBeside(edit, why);
    return Invalid;
}

void ByteLengthValidator::fixup(QString& input) const
{
    input = storablePart(input, m_maxBytes);
}
