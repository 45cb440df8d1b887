/*
 * Edits one user through UserAccounts. The constructor builds the controls, fills them from the
 * given user or preselects the restricted level for a new one, then enables the name and level
 * edits by the given rights. btnOkClick passes m_num and every text to saveUser, which does the
 * checking. On success it keeps the returned number for savedNum and accepts; on failure it shows
 * a warning and the dialog stays open.
 */
#include "TFrmUserInput.h"

#include "common/gui/ButtonRow.h"
#include "common/gui/DialogKeys.h"
#include "common/gui/Dialogs.h"
#include "data/TDm.h"
#include "data/gui/ByteLengthValidator.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int passwordMaxLength = 10;

QLineEdit* passwordField(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setEchoMode(QLineEdit::Password);
    // setMaxLength cuts typed or pasted text at 10 characters, the limit the form's hint line
    // shows.
    edit->setMaxLength(passwordMaxLength);
    // Asks input methods and on-screen keyboards to hide the text, prefer Latin input and suggest
    // no words.
    edit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
    edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    return edit;
}
} // namespace

TFrmUserInput::TFrmUserInput(TDm& dm, std::optional<UserAccounts::User> user, UserAccounts::EditRights rights,
                             QWidget* parent)
    : QDialog(parent)
    , m_accounts(dm.database())
{
    setWindowTitle(QStringLiteral("사용자 [등록/수정]"));
    buildControls();
    if (user) {
        // m_num stays empty for a new user; saveUser receives it either way.
        m_num = user->num;
        m_nameEdit->setText(user->name);
        // A level that is not listed gives index -1, which leaves the combo with no item and an
        // empty currentText.
        m_levelCombo->setCurrentIndex(m_levelCombo->findText(user->level));
    } else {
        // A new user starts with the smaller rights.
        m_levelCombo->setCurrentText(UserAccounts::restricted);
    }
    m_nameEdit->setEnabled(rights.nameEditable);
    // Focus goes to the name when it may be edited, and otherwise to the password.
    m_levelCombo->setEnabled(rights.levelEditable);
    (rights.nameEditable ? static_cast<QWidget*>(m_nameEdit) : m_passwordEdit)->setFocus();
}

void TFrmUserInput::buildControls()
{
    m_nameEdit = new QLineEdit(this);
    ByteLengthValidator::limit(m_nameEdit, QStringLiteral("UserList"), QStringLiteral("dName"));
    m_levelCombo = new QComboBox(this);
    // Item order is unrestricted first, then restricted.
    m_levelCombo->addItems({UserAccounts::unrestricted, UserAccounts::restricted});
    m_passwordEdit = passwordField(this);
    m_confirmEdit = passwordField(this);
    m_okButton = ButtonRow::confirmButton(this, QStringLiteral("확인"));
    m_cancelButton = ButtonRow::plainButton(QStringLiteral("취소"), this, QStringLiteral("btnCancel"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("성명"), m_nameEdit);
    form->addRow(QStringLiteral("사용권한"), m_levelCombo);
    form->addRow(QStringLiteral("비밀번호"), m_passwordEdit);
    form->addRow(QStringLiteral("확인"), m_confirmEdit);
    form->addRow(QString(), new QLabel(QStringLiteral("영문,숫자 10자 이내"), this));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(300);

    DialogKeys::install(this);
    connect(m_okButton, &QPushButton::clicked, this, &TFrmUserInput::btnOkClick);
    // "취소" rejects without saving; m_savedNum stays empty.
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmUserInput::btnOkClick()
{
    const Result<qint64> saved = m_accounts.saveUser(m_num, m_nameEdit->text(), m_levelCombo->currentText(),
                                                     m_passwordEdit->text(), m_confirmEdit->text());
    if (!saved) {
        Dialogs::instance().warn(this, saved.error());
        return;
    }
    // Read by the caller through savedNum after exec returns Accepted.
    m_savedNum = *saved;
    accept();
}
