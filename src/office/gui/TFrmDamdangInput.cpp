/*
 * Builds the designer form. Six line edits are bound by FieldEdit to the Damdang table, laid out
 * beside their labels, with a ButtonRow below, and filled from the given Designer. Code is shown
 * but is read-only and gets no focus. btnOkClick copies the five editable texts onto a copy of the
 * designer and saves it through Designers. Only when the save succeeds does it keep that copy,
 * with the No the save returned, and accept. A failed save shows its error, leaves m_designer
 * unchanged and keeps the dialog open.
 */
#include "TFrmDamdangInput.h"

#include "common/gui/ButtonRow.h"
#include "common/gui/DialogKeys.h"
#include "common/gui/Dialogs.h"
#include "data/TDm.h"
#include "data/gui/FieldEdit.h"
#include "office/Designers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The object name is "edt" plus the field, so "Name" gives "edtName". The edit is tied to the
// Damdang field of the same name.
QLineEdit* fieldEdit(QWidget* parent, const char* fieldName)
{
    return FieldEdit::create(parent, QStringLiteral("edt") + QLatin1String(fieldName),
                             QStringLiteral("Damdang"), QLatin1String(fieldName));
}

} // namespace

TFrmDamdangInput::TFrmDamdangInput(TDm& dm, const Designer& designer, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_designer(designer)
{
    setWindowTitle(QStringLiteral("디자이너  [등록 /수정]"));
    // The edits exist only after createFields, so it has to run before the setText calls below.
    createFields();
    m_edtCode->setText(designer.Code);
    m_edtName->setText(designer.Name);
    m_edtTel->setText(designer.Tel);
    m_edtHp->setText(designer.Hp);
    m_edtAddr1->setText(designer.Addr1);
    m_edtAddr2->setText(designer.Addr2);
    // The code edit cannot take focus, so typing starts at the name.
    m_edtName->setFocus();
}

void TFrmDamdangInput::createFields()
{
    m_edtCode = fieldEdit(this, "Code");
    m_edtCode->setReadOnly(true);
    m_edtCode->setFocusPolicy(Qt::NoFocus);
    // The width fits five zero digits plus 16 pixels of frame and margin.
    m_edtCode->setFixedWidth(m_edtCode->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    m_edtName = fieldEdit(this, "Name");
    m_edtTel = fieldEdit(this, "Tel");
    m_edtHp = fieldEdit(this, "Hp");
    m_edtAddr1 = fieldEdit(this, "Addr1");
    m_edtAddr2 = fieldEdit(this, "Addr2");
    m_edtAddr1->setMinimumWidth(300);

    auto* grid = new QGridLayout;
    // Addr2 has an empty caption, so it sits under Addr1 as a second address line.
    const QList<std::pair<QString, QLineEdit*>> rows{
        {QStringLiteral("코  드"), m_edtCode},  {QStringLiteral("성  명"), m_edtName},
        {QStringLiteral("전화번호"), m_edtTel}, {QStringLiteral("이동전화"), m_edtHp},
        {QStringLiteral("주  소"), m_edtAddr1}, {QString(), m_edtAddr2},
    };
    for (int i = 0; i < rows.size(); ++i) {
        // Only rows with a caption get a label, which leaves column 0 empty beside Addr2.
        if (!rows.at(i).first.isEmpty())
            grid->addWidget(new QLabel(rows.at(i).first, this), i, 0);
        // AlignLeft keeps each fixed-width edit at its own width instead of stretching it across
        // the cell.
        grid->addWidget(rows.at(i).second, i, 1, Qt::AlignLeft);
    }
    for (QLineEdit* edit : {m_edtName, m_edtTel, m_edtHp})
        edit->setFixedWidth(160);
    m_edtAddr2->setMinimumWidth(300);
    // Column 1 takes all the extra width, so the address edits can grow past their 300-pixel
    // minimum.
    grid->setColumnStretch(1, 1);

    const ButtonRow buttons = ButtonRow::below(this, grid);
    m_btnOk = buttons.confirm;
    m_btnCancel = buttons.cancel;
    connect(m_btnOk, &QPushButton::clicked, this, &TFrmDamdangInput::btnOkClick);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    DialogKeys::install(this);
}

void TFrmDamdangInput::btnOkClick()
{
    // Starting from m_designer carries over the No and Code that are not edited here.
    Designer entered = m_designer;
    entered.Name = m_edtName->text();
    entered.Tel = m_edtTel->text();
    entered.Hp = m_edtHp->text();
    entered.Addr1 = m_edtAddr1->text();
    entered.Addr2 = m_edtAddr2->text();
    const Result<qint64> stored = Designers(m_dm.database()).save(entered);
    if (!stored) {
        Dialogs::instance().error(this, stored.error());
        return;
    }
    // m_designer changes only after a successful save, so a rejected or failed dialog still
    // reports the designer as it was given.
    m_designer = entered;
    m_designer.No = *stored;
    accept();
}
