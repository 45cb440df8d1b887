/*
 * Shows one column's sum and average in a small dialog with two read-only fields, each formatted
 * with the same number mask. The confirm button accepts the dialog and the cancel button rejects
 * it. After it closes, sumText and averageText return the texts that were shown.
 */
#include "TFrmDspSum.h"

#include "common/gui/ButtonRow.h"
#include "common/gui/DialogKeys.h"
#include "output/NumberMask.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Builds one read-only, right-aligned field that holds the value already formatted as text.
QLineEdit* numberField(const char* name, double value, QWidget* parent)
{
    auto* field = new QLineEdit(NumberMask::format(value, QStringLiteral("###,##0")), parent);
    field->setObjectName(QLatin1String(name));
    field->setReadOnly(true);
    field->setAlignment(Qt::AlignRight);
    return field;
}

} // namespace

TFrmDspSum::TFrmDspSum(const QString& columnCaption, double sum, double average, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("필드명[") + columnCaption + QLatin1Char(']'));
    m_dspSum = numberField("dspSum", sum, this);
    m_dspAve = numberField("dspAve", average, this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("합계"), m_dspSum);
    form->addRow(QStringLiteral("평균"), m_dspAve);
    const ButtonRow buttons = ButtonRow::below(this, form, QStringLiteral("확인"), QStringLiteral("닫기"));
    connect(buttons.confirm, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    DialogKeys::install(this, buttons.confirm);
    // Focus starts on the confirm button because neither field can be edited.
    buttons.confirm->setFocus();
    // The width is fixed at 320, and the height follows the layout's size hint.
    resize(320, sizeHint().height());
}

QString TFrmDspSum::sumText() const
{
    return m_dspSum->text();
}

QString TFrmDspSum::averageText() const
{
    return m_dspAve->text();
}
