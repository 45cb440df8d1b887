/*
 * A form with one line edit per postal code field. Each edit is filled from the given row and
 * limited by ByteLengthValidator to its field's length in the zipcode table. The edits are kept in
 * m_edits, and each has its field name as object name; lineEdit and values use that name to map an
 * edit back to its field. The confirm button accepts, cancel rejects, and the caller reads
 * values() afterwards.
 */
#include "TFrmZipcodeInput.h"

#include "common/gui/ButtonRow.h"
#include "common/gui/DialogKeys.h"
#include "customers/ZipcodeBook.h"
#include "data/TableDef.h"
#include "data/gui/ByteLengthValidator.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

struct Line
{
    const char* caption;
    const char* field;
};

// This order is the order of the form rows and of m_edits; the first entry gets the focus when the
// dialog opens.
const Line lines[] = {
    {"시 도", "Sido"}, {"시군구", "Gugun"}, {"읍면동", "Dong"}, {"리", "Ri"},
    {"번지", "Bunji"}, {"도서", "iland"},   {"대량", "abulk"},  {"우편번호", "Zipcode"},
};

} // namespace

TFrmZipcodeInput::TFrmZipcodeInput(const QVariantMap& row, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("우편번호 수정"));
    const QString tableName = ZipcodeBook::table().name;
    auto* form = new QFormLayout;
    for (const Line& line : lines) {
        const QString field = QLatin1String(line.field);
        // A field missing from `row`, as with the empty map given for a new entry, gives an empty
        // edit.
        auto* edit = new QLineEdit(row.value(field).toString(), this);
        edit->setObjectName(field);
        edit->setMinimumWidth(240);
        ByteLengthValidator::limit(edit, tableName, field);
        form->addRow(QString::fromUtf8(line.caption), edit);
        m_edits << edit;
    }

    const ButtonRow buttons = ButtonRow::below(this, form, QStringLiteral("적용"));
    m_ok = buttons.confirm;
    m_cancel = buttons.cancel;

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    DialogKeys::install(this);
    m_edits.first()->setFocus();
}

QLineEdit* TFrmZipcodeInput::lineEdit(const QString& field) const
{
    for (QLineEdit* edit : m_edits) {
        if (edit->objectName() == field)
            return edit;
    }
    return nullptr;
}

QVariantMap TFrmZipcodeInput::values() const
{
    QVariantMap values;
    for (const QLineEdit* edit : m_edits)
        values.insert(edit->objectName(), edit->text());
    return values;
}
