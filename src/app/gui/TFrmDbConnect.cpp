/*
 * Lets the user choose between this computer's data file and a PostgreSQL server, and returns that
 * choice to the caller. The combo box index drives everything: 0 means the local file and 1 means
 * the server. showPlace enables the server fields only for index 1, and chosen() turns them into a
 * PostgresTarget. "확인" checks the server fields before it accepts. The test button runs
 * StoreConnection::test on the same target that chosen() would return.
 */
#include "TFrmDbConnect.h"

#include "app/StoreConnection.h"
#include "common/gui/ButtonRow.h"
#include "common/gui/DialogKeys.h"
#include "common/gui/Dialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Entry order matters: the dialog compares currentIndex with 0 and 1, so these two must stay first
// and second.
const QString localFile = QStringLiteral("이 컴퓨터 (자료 파일)");
const QString server = QStringLiteral("PostgreSQL 서버 (여러 계산대 공용)");

QLineEdit* field(QWidget* parent, const QString& name, const QString& text)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setMinimumWidth(220);
    return edit;
}

} // namespace

TFrmDbConnect::TFrmDbConnect(const std::optional<PostgresTarget>& current, const QString& failure,
                             QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("데이터베이스 연결"));
    // Without a current target, a default PostgresTarget fills the server fields, so they hold its
    // defaults even while the local file is chosen.
    const PostgresTarget shown = current.value_or(PostgresTarget{});
    m_place = new QComboBox(this);
    m_place->setObjectName(QStringLiteral("cbPlace"));
    m_place->addItems({localFile, server});
    m_place->setCurrentIndex(current ? 1 : 0);
    m_host = field(this, QStringLiteral("edHost"), shown.host);
    m_port = field(this, QStringLiteral("edPort"), QString::number(shown.port));
    // The validator limits typing but can still leave intermediate text such as an empty field,
    // which is why portIsValid checks again on confirm.
    m_port->setValidator(new QIntValidator(1, 65535, m_port));
    m_database = field(this, QStringLiteral("edDatabase"), shown.database);
    m_user = field(this, QStringLiteral("edUser"), shown.user);
    m_password = field(this, QStringLiteral("edPassword"), shown.password);
    m_password->setEchoMode(QLineEdit::Password);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("자료 위치"), m_place);
    form->addRow(QStringLiteral("서버 주소"), m_host);
    form->addRow(QStringLiteral("포트"), m_port);
    form->addRow(QStringLiteral("데이터베이스"), m_database);
    form->addRow(QStringLiteral("사용자"), m_user);
    form->addRow(QStringLiteral("암호"), m_password);
    m_test = ButtonRow::plainButton(QStringLiteral("연결 시험(&T)"), this, QStringLiteral("btnTest"));
    // Alt+T tries the settings; Enter walks past it from the password to "확인".
    m_test->setFocusPolicy(Qt::NoFocus);
    // The empty label keeps the button in the field column, under the edits.
    form->addRow(QString(), m_test);
    auto* content = new QVBoxLayout;
    m_failure = new QLabel(failure, this);
    m_failure->setObjectName(QStringLiteral("lbFailure"));
    m_failure->setWordWrap(true);
    // The reason for a failed start-up connection appears only when one was given.
    m_failure->setVisible(!failure.isEmpty());
    content->addWidget(m_failure);
    content->addLayout(form);
    auto* note = new QLabel(QStringLiteral("암호는 저장하지 않습니다. 매번 묻지 않게 하려면 서버 관리자가 "
                                           "이 컴퓨터의 암호 파일(~/.pgpass)에 넣어 둡니다."),
                            this);
    note->setWordWrap(true);
    content->addWidget(note);

    const ButtonRow buttons = ButtonRow::below(this, content);
    m_ok = buttons.confirm;
    connect(m_ok, &QPushButton::clicked, this, [this] {
        // Only the server choice is checked; the local file is accepted as is. For example, port
        // "70000" converts to 70000, fails the 1 to 65535 range, shows the error, and the dialog
        // stays open.
        if (m_place->currentIndex() == 1
            && (m_database->text().trimmed().isEmpty() || m_user->text().trimmed().isEmpty()
                || !portIsValid())) {
            Dialogs::instance().error(
                this, QStringLiteral("데이터베이스 이름, 사용자와 포트(1~65535)를 입력하세요."));
            return;
        }
        accept();
    });
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_test, &QPushButton::clicked, this, &TFrmDbConnect::testConnection);
    connect(m_place, &QComboBox::currentIndexChanged, this, &TFrmDbConnect::showPlace);
    DialogKeys::install(this);
    // Called once here because currentIndexChanged fires only on a change. Focus then goes to the
    // password when a server is set with no password and a failure reason, to the host for any
    // other server, and to the combo for the local file.
    showPlace();
    (current ? static_cast<QWidget*>(current->password.isEmpty() && !failure.isEmpty() ? m_password : m_host)
             : m_place)
        ->setFocus();
}

std::optional<PostgresTarget> TFrmDbConnect::chosen() const
{
    if (m_place->currentIndex() == 0)
        return std::nullopt;
    // Text fields are trimmed but the password is not. A non-numeric port converts to 0.
    return PostgresTarget{m_host->text().trimmed(), m_port->text().toInt(), m_database->text().trimmed(),
                          m_user->text().trimmed(), m_password->text()};
}

void TFrmDbConnect::showPlace()
{
    const bool onServer = m_place->currentIndex() == 1;
    for (QWidget* w :
         {static_cast<QWidget*>(m_host), static_cast<QWidget*>(m_port), static_cast<QWidget*>(m_database),
          static_cast<QWidget*>(m_user), static_cast<QWidget*>(m_password), static_cast<QWidget*>(m_test)})
        w->setEnabled(onServer);
}

bool TFrmDbConnect::portIsValid() const
{
    // toInt gives 0 for empty or non-numeric text, so those fail the range.
    const int port = m_port->text().toInt();
    return port >= 1 && port <= 65535;
}

void TFrmDbConnect::testConnection()
{
    const std::optional<PostgresTarget> target = chosen();
    // The local file has nothing to test.
    if (!target)
        return;
    // The test runs synchronously on the window's thread, so the wait cursor is the only feedback
    // until it returns.
    setCursor(Qt::WaitCursor);
    const Status tried = StoreConnection::test(*target);
    unsetCursor();
    if (tried)
        Dialogs::instance().inform(this, QStringLiteral("데이터베이스 서버에 연결되었습니다."));
    else
        Dialogs::instance().error(this, tried.error());
}
