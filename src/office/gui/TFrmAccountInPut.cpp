/*
 * Enters new account rows one after another from the keyboard. startRow clears m_row, dates it
 * from the day edit and shows it. A title picked in the grid, or found when the code edit is left,
 * is copied in by takeTitle. store reads the fields through entered(), saves them with or without
 * rebuilding the balances, and counts each row stored. Continue stores without a rebuild and
 * starts the next row; Save stores with a rebuild and closes the dialog.
 */
#include "TFrmAccountInPut.h"

#include "AccountTitlePicker.h"
#include "common/Clock.h"
#include "common/gui/ButtonRow.h"
#include "common/gui/DayEdit.h"
#include "common/gui/DialogKeys.h"
#include "common/gui/Dialogs.h"
#include "data/TDm.h"
#include "office/AccountBook.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

TFrmAccountInPut::TFrmAccountInPut(TDm& dm, QWidget* parent)
    : AccountRowDialog(dm, {QStringLiteral("내    용"), false, true}, parent)
{
    setWindowTitle(QStringLiteral("출납"));
    m_btnContinue = ButtonRow::plainButton(QStringLiteral("계속F8"), this, QStringLiteral("btnContinue"));
    m_btnSave = ButtonRow::confirmButton(this, QStringLiteral("저장F9"), QStringLiteral("btnSave"));
    m_btnCancel = ButtonRow::plainButton(QStringLiteral("취 소"), this, QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_btnContinue);
    buttons->addWidget(m_btnSave);
    buttons->addWidget(m_btnCancel);
    fieldLayout()->addLayout(buttons, 6, 0, 1, 2);
    connect(m_btnContinue, &QPushButton::clicked, this, &TFrmAccountInPut::btnContinueClick);
    connect(m_btnSave, &QPushButton::clicked, this, &TFrmAccountInPut::btnSaveClick);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(codeEdit(), &QLineEdit::editingFinished, this, &TFrmAccountInPut::codeLeft);
    connect(picker(), &AccountTitlePicker::picked, this, [this](const AccountTitle& title) {
        takeTitle(title);
        textEdit()->setFocus(Qt::OtherFocusReason);
    });
    DialogKeys::install(this);
    installFieldKeys();

    // The day starts as today; each new row takes whatever day the edit shows at that moment, so a
    // changed day carries over to later rows.
    dateEdit()->setDate(Clock::today());
    startRow();
    resize(720, 320);
}

void TFrmAccountInPut::startRow()
{
    m_row = AccountRow();
    // The day is kept in the row as yyyy-MM-dd text.
    m_row.GDate = dateEdit()->date().toString(QStringLiteral("yyyy-MM-dd"));
    showRow(m_row);
    codeEdit()->setFocus(Qt::OtherFocusReason);
}

void TFrmAccountInPut::takeTitle(const AccountTitle& title)
{
    m_row.GaejungCode = title.GaejungCode;
    m_row.GaejungName = title.GaejungName;
    // Choosing a title resets the amounts to 0 but keeps the description and day already typed,
    // because showRow redraws every field from m_row.
    m_row.Inpay = m_row.Outpay = m_row.Janpay = 0;
    m_row.InOutText = textEdit()->text();
    m_row.GDate = dateEdit()->date().toString(QStringLiteral("yyyy-MM-dd"));
    showRow(m_row);
}

void TFrmAccountInPut::codeLeft()
{
    // The row's title changes only when the picker resolves the code to a title; otherwise the row
    // is left as it was.
    if (const std::optional<AccountTitle> title = picker()->current())
        takeTitle(*title);
}

void TFrmAccountInPut::amountEntered(QWidget*)
{
    m_btnContinue->setFocus(Qt::TabFocusReason);
}

bool TFrmAccountInPut::store(bool rebuild)
{
    const std::optional<AccountRow> row = entered(m_row);
    if (!row)
        return false;
    AccountBook book(m_dm.database());
    // Rows saved through Continue keep their stored balances until a later Save or a rebuild.
    const Result<qint64> stored = rebuild ? book.saveAndRebuild(*row) : book.save(*row);
    if (!stored) {
        Dialogs::instance().error(this, stored.error());
        return false;
    }
    // The count rises only after a successful store, so storedRows tells the caller how many rows
    // reached the book, even if the dialog is cancelled afterwards.
    ++m_storedRows;
    return true;
}

void TFrmAccountInPut::btnContinueClick()
{
    if (store(false))
        startRow();
}

void TFrmAccountInPut::btnSaveClick()
{
    if (store(true))
        accept();
}

void TFrmAccountInPut::keyPressEvent(QKeyEvent* event)
{
    // F8 with Ctrl or Alt held goes on to the base class; plain F8 or Shift+F8 clicks Continue and
    // takes the same path as the button.
    if (event->key() == Qt::Key_F8 && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        m_btnContinue->click();
        return;
    }
    AccountRowDialog::keyPressEvent(event);
}
