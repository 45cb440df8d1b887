/*
 * Edits one stored account row in a dialog built on AccountRowDialog. The constructor adds a
 * progress bar and the save and cancel buttons, fills the fields from the given row and moves the
 * title picker to the row's code. eventFilter takes Enter in the code field and sends focus to the
 * picker's grid, and a picked title is shown before focus moves to the description. Saving reads
 * the fields back through entered(), clears the balance, then stores and rebuilds while the bar
 * follows the progress. Only after that succeeds does it keep the stored row and accept.
 */
#include "TFrmAccountEdit.h"

#include "AccountTitlePicker.h"
#include "common/gui/ButtonRow.h"
#include "common/gui/DialogKeys.h"
#include "common/gui/Dialogs.h"
#include "data/TDm.h"
#include "data/gui/DataGrid.h"
#include "office/AccountBook.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

// The description may be typed up to this many characters; the field's
// byte size limits it further.
constexpr int textCharacters = 50;

} // namespace

TFrmAccountEdit::TFrmAccountEdit(TDm& dm, const AccountRow& row, QWidget* parent)
    : AccountRowDialog(dm, {QStringLiteral("입출금내용"), true, false}, parent)
    , m_row(row)
{
    setWindowTitle(QStringLiteral("출납 수정"));
    textEdit()->setMaxLength(textCharacters);
    m_btnSave = ButtonRow::confirmButton(this, QStringLiteral("저장"), QStringLiteral("btnSave"));
    m_btnCancel = ButtonRow::plainButton(QStringLiteral("취 소"), this, QStringLiteral("btnCancel"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    m_progress->setTextVisible(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_progress, 1);
    buttons->addWidget(m_btnSave);
    buttons->addWidget(m_btnCancel);
    // Row 6 of the field grid, across both columns, holds the progress bar (which takes the spare
    // width) and the two buttons.
    fieldLayout()->addLayout(buttons, 6, 0, 1, 2);
    connect(m_btnSave, &QPushButton::clicked, this, &TFrmAccountEdit::btnSaveClick);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(picker(), &AccountTitlePicker::picked, this, [this](const AccountTitle& title) {
        showTitle(title);
        textEdit()->setFocus(Qt::OtherFocusReason);
    });
    DialogKeys::install(this);
    DialogKeys::keepEnter(codeEdit());
    installFieldKeys();

    showRow(m_row);
    picker()->moveTo(m_row.GaejungCode);
    codeEdit()->setFocus(Qt::OtherFocusReason);
    resize(760, 320);
}

bool TFrmAccountEdit::eventFilter(QObject* watched, QEvent* event)
{
    // The isVisible check lets keys that reach the code field before the dialog is shown pass on
    // to the base class.
    if (watched == codeEdit() && event->type() == QEvent::KeyPress && isVisible()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            picker()->grid()->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return AccountRowDialog::eventFilter(watched, event);
}

void TFrmAccountEdit::amountEntered(QWidget*)
{
    m_btnSave->setFocus(Qt::TabFocusReason);
}

void TFrmAccountEdit::btnSaveClick()
{
    std::optional<AccountRow> row = entered(m_row);
    if (!row)
        return;
    // Janpay is cleared so the stored row carries no balance of its own; the rebuild in the same
    // call is what sets the balances.
    row->Janpay = 0;
    m_progress->setValue(0);
    const Result<qint64> stored
        = AccountBook(m_dm.database()).saveAndRebuild(*row, [this](int done, int total) {
              m_progress->setMaximum(total);
              m_progress->setValue(done);
          });
    if (!stored) {
        Dialogs::instance().error(this, stored.error());
        return;
    }
    // m_row changes only after a successful store; on failure the error is shown and the dialog
    // stays open with the fields as typed.
    m_row = *row;
    accept();
}
