/*
 * Builds the bulk e-mail window from two halves: a message side (SMTP account, sender, subject,
 * format, body, attachments) and a progress side (recipient grid, sent and failed lists, and an
 * SmtpRunView tied to m_sender). The constructor wires the buttons, the focus chain and the keys,
 * restores the stored SMTP settings and fills the grid from the mailing list. "발송" gathers the
 * window into an EmailForm, checks and composes it, then starts m_sender. The sender's SendStopped
 * signal records a reason, and Finished is reported through senderFinished. done() stops any run
 * and saves the settings, without the password, before closing.
 */
#include "TFrmEmail.h"

#include "SmtpRunView.h"
#include "TickedRecipientGrid.h"
#include "common/gui/ButtonRow.h"
#include "common/gui/DialogKeys.h"
#include "common/gui/Dialogs.h"
#include "messaging/EmailForm.h"
#include "messaging/EmailRecipients.h"
#include "messaging/SmtpSettings.h"
#include "shell/gui/FocusKeys.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Creates a line edit that belongs to the given parent and carries the given object name, so each
// field needs only one call.
QLineEdit* lineEdit(QWidget* parent, const QString& name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

} // namespace

TFrmEmail::TFrmEmail(const MailingList& list, const QString& programFolder, QWidget* parent)
    : QDialog(parent)
    , m_list(list)
    , m_programFolder(programFolder)
{
    setWindowTitle(QStringLiteral("이메일 발송"));
    auto* splitter = new QSplitter(this);
    splitter->addWidget(createMessageSide());
    splitter->addWidget(createProgressSide());
    // Index 1 is the progress side, so it takes any extra width. The starting sizes of 400 and 780
    // add up to the 1180 width set by resize below.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({400, 780});
    auto* content = new QVBoxLayout;
    content->addWidget(splitter);

    // The returned row provides the confirm and cancel buttons and their layout, all placed under
    // the content layout.
    const ButtonRow buttons = ButtonRow::below(this, content, QStringLiteral("발송"), QStringLiteral("닫기"));
    m_btnSend = buttons.confirm;
    m_btnSend->setObjectName(QStringLiteral("btnSend"));
    m_btnClose = buttons.cancel;
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_btnStop = ButtonRow::plainButton(QStringLiteral("중지"), this, QStringLiteral("btnStop"));
    // "중지" is inserted directly before "닫기" in that button layout.
    buttons.layout->insertWidget(buttons.layout->indexOf(m_btnClose), m_btnStop);
    connect(m_btnSend, &QPushButton::clicked, this, &TFrmEmail::btnSendClick);
    connect(m_btnStop, &QPushButton::clicked, this, &TFrmEmail::btnStopClick);
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::reject);

    // Enter walks the fields of the message down to "발송"; the lists follow.
    const QList<QWidget*> chain{m_edtHost,          m_edtUser,    m_edtPassword, m_edtSenderName,
                                m_edtSenderAddress, m_edtSubject, m_cmbFormat,   m_memBody,
                                m_lstAttachments,   m_btnSend,    m_btnStop,     m_btnClose,
                                m_grdRecipients};
    // Starting at 1 links each widget to the one before it, so the 13 widgets give 12 setTabOrder
    // calls.
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));
    DialogKeys::install(this);
    // Key presses in the attachments list come to eventFilter below, where Enter, Insert and
    // Delete get their own meaning.
    m_lstAttachments->installEventFilter(this);
    keyResultTabs();

    // The reason is kept until senderFinished, which shows an error dialog whenever it is
    // non-empty. btnSendClick clears it before each run.
    connect(&m_sender, &SmtpSender::SendStopped, this,
            [this](const QString& reason) { m_stopReason = reason; });
    connect(&m_sender, &SmtpSender::Finished, this, &TFrmEmail::senderFinished);

    // Only the host, the user and the sender fields are restored. The password field starts empty,
    // because done() never stores it.
    const SmtpSettings stored = SmtpSettings::load(m_programFolder);
    m_edtHost->setText(stored.host);
    m_edtUser->setText(stored.user);
    m_edtSenderName->setText(stored.senderName);
    m_edtSenderAddress->setText(stored.senderAddress);
    // The grid is filled at once, so the recipients show without pressing "명단 읽기".
    btnReadListClick();
    resize(1180, 720);
    m_edtHost->setFocus();
}

TFrmEmail::~TFrmEmail() = default;

QWidget* TFrmEmail::createMessageSide()
{
    auto* side = new QWidget(this);
    auto* account = new QGroupBox(QStringLiteral("SMTP 계정 설정"), side);
    auto* accountForm = new QFormLayout(account);
    m_edtHost = lineEdit(account, QStringLiteral("edtHost"));
    m_edtUser = lineEdit(account, QStringLiteral("edtUser"));
    m_edtPassword = lineEdit(account, QStringLiteral("edtPassword"));
    // The password is typed masked and exists only for as long as the window is open.
    m_edtPassword->setEchoMode(QLineEdit::Password);
    accountForm->addRow(QStringLiteral("SMTP 계정"), m_edtHost);
    accountForm->addRow(QStringLiteral("아이디"), m_edtUser);
    accountForm->addRow(QStringLiteral("패스워드"), m_edtPassword);

    auto* messageForm = new QFormLayout;
    m_edtSenderName = lineEdit(side, QStringLiteral("edtSenderName"));
    m_edtSenderAddress = lineEdit(side, QStringLiteral("edtSenderAddress"));
    m_edtSubject = lineEdit(side, QStringLiteral("edtSubject"));
    m_cmbFormat = new QComboBox(side);
    m_cmbFormat->setObjectName(QStringLiteral("cmbFormat"));
    // form() compares the current text with "HTML", so renaming this item would turn every message
    // into plain text.
    m_cmbFormat->addItems({QStringLiteral("HTML"), QStringLiteral("Text")});
    messageForm->addRow(QStringLiteral("보낸 사람"), m_edtSenderName);
    messageForm->addRow(QStringLiteral("보낸 메일"), m_edtSenderAddress);
    messageForm->addRow(QStringLiteral("메일 제목"), m_edtSubject);
    messageForm->addRow(QStringLiteral("본문 형식"), m_cmbFormat);

    m_memBody = new QPlainTextEdit(side);
    m_memBody->setObjectName(QStringLiteral("memBody"));
    m_lstAttachments = new QListWidget(side);
    m_lstAttachments->setObjectName(QStringLiteral("lstAttachments"));
    m_lstAttachments->setMaximumHeight(90);
    m_btnAttach = ButtonRow::plainButton(QStringLiteral("첨부..."), side, QStringLiteral("btnAttach"));
    m_btnAttach->setFocusPolicy(Qt::NoFocus); // Insert in the list adds a file as well
    connect(m_btnAttach, &QPushButton::clicked, this, &TFrmEmail::btnAttachClick);
    auto* attachRow = new QHBoxLayout;
    attachRow->addWidget(new QLabel(QStringLiteral("파일 첨부"), side));
    attachRow->addStretch();
    attachRow->addWidget(m_btnAttach);

    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(account);
    layout->addLayout(messageForm);
    layout->addWidget(new QLabel(QStringLiteral("본문 내용 작성"), side));
    // A stretch factor of 1 gives the body editor all the spare height of the side.
    layout->addWidget(m_memBody, 1);
    layout->addLayout(attachRow);
    layout->addWidget(m_lstAttachments);
    return side;
}

QWidget* TFrmEmail::createProgressSide()
{
    auto* side = new QWidget(this);
    m_tabs = new QTabWidget(side);
    // The tab bar itself never takes focus; keyResultTabs lets the pages be reached with Alt+1..3
    // or Ctrl+Tab.
    m_tabs->setFocusPolicy(Qt::NoFocus);

    auto* recipientsPage = new QWidget(m_tabs);
    // Column 1 is the tick column that is made current after reading. Column 3 holds the address
    // that form() collects.
    m_grdRecipients = new TickedRecipientGrid(
        {QStringLiteral("순번"), QStringLiteral("선택"), QStringLiteral("성명"), QStringLiteral("이메일")},
        recipientsPage);
    m_grdRecipients->setObjectName(QStringLiteral("grdRecipients"));
    auto* btnRead
        = ButtonRow::plainButton(QStringLiteral("명단 읽기"), recipientsPage, QStringLiteral("btnReadList"));
    auto* btnAll
        = ButtonRow::plainButton(QStringLiteral("모두선택"), recipientsPage, QStringLiteral("btnSelectAll"));
    auto* btnNone
        = ButtonRow::plainButton(QStringLiteral("선택해제"), recipientsPage, QStringLiteral("btnSelectNone"));
    // These buttons stay out of the focus chain, so Tab and Enter move only through the fields and
    // the grid.
    for (QPushButton* button : {btnRead, btnAll, btnNone})
        button->setFocusPolicy(Qt::NoFocus);
    connect(btnRead, &QPushButton::clicked, this, &TFrmEmail::btnReadListClick);
    connect(btnAll, &QPushButton::clicked, this, &TFrmEmail::btnSelectAllClick);
    connect(btnNone, &QPushButton::clicked, this, &TFrmEmail::btnSelectNoneClick);
    m_lblCount = new QLabel(recipientsPage);
    m_lblCount->setObjectName(QStringLiteral("lblCount"));
    m_prgRead = new QProgressBar(recipientsPage);
    m_prgRead->setTextVisible(false);
    m_prgRead->setMaximumHeight(10);
    auto* recipientButtons = new QHBoxLayout;
    for (QPushButton* button : {btnRead, btnAll, btnNone})
        recipientButtons->addWidget(button);
    recipientButtons->addStretch();
    recipientButtons->addWidget(m_lblCount);
    auto* recipientsLayout = new QVBoxLayout(recipientsPage);
    recipientsLayout->addWidget(m_grdRecipients);
    recipientsLayout->addWidget(m_prgRead);
    recipientsLayout->addLayout(recipientButtons);
    m_tabs->addTab(recipientsPage, QStringLiteral("발송 예정 명단"));

    m_lstSent = new QListWidget(m_tabs);
    m_lstSent->setObjectName(QStringLiteral("lstSent"));
    m_tabs->addTab(m_lstSent, QStringLiteral("성공명단"));
    m_lstFailed = new QListWidget(m_tabs);
    m_lstFailed->setObjectName(QStringLiteral("lstFailed"));
    m_tabs->addTab(m_lstFailed, QStringLiteral("실패 명단"));

    // The run view is handed the sender and the sent and failed lists. It is driven from
    // btnSendClick, btnStopClick and senderFinished.
    m_run = new SmtpRunView(m_sender, m_lstSent, m_lstFailed, side);
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    // The 2:3 stretch gives the tabs two fifths of the height and the run view three fifths.
    layout->addWidget(m_tabs, 2);
    layout->addWidget(m_run, 3);
    return side;
}

void TFrmEmail::keyResultTabs()
{
    // The recipients and the lists of sent and failed addresses, from
    // anywhere in the window: Alt+1 to Alt+3, or Ctrl+Tab through them.
    const QList<QWidget*> lists{m_grdRecipients, m_lstSent, m_lstFailed};
    for (int page = 0; page < lists.size(); ++page) {
        // Qt::Key_1 + page maps page 0 to Alt+1 and page 2 to Alt+3. The tooltip shows the same
        // key in native text, in upper case.
        const QKeySequence key(Qt::ALT | Qt::Key(Qt::Key_1 + page));
        FocusKeys::bind(this, key, lists.at(page));
        m_tabs->setTabToolTip(
            page,
            QStringLiteral("단축키 : %1, CTRL+TAB").arg(key.toString(QKeySequence::NativeText).toUpper()));
    }
    FocusKeys::cyclePages(m_tabs, lists);
}

// Rebuilds the grid from the mailing list with every recipient ticked, and moves the progress bar
// on one step per row.
void TFrmEmail::btnReadListClick()
{
    const QList<EmailRecipient> recipients = EmailRecipients::fromMailingList(m_list);
    // Clearing first keeps a second read from adding the same recipients twice.
    m_grdRecipients->setRowCount(0);
    // The maximum is kept at least 1, because a 0..0 range makes QProgressBar show a busy
    // indicator. For example, 250 recipients give 0..250.
    m_prgRead->setRange(0, int(std::max<qsizetype>(1, recipients.size())));
    for (const EmailRecipient& recipient : recipients) {
        m_grdRecipients->addRecipient(recipient.number, true, {recipient.name, recipient.address});
        m_prgRead->setValue(m_grdRecipients->rowCount());
    }
    // %L1 groups the count by the locale, so 1234 may show as "1,234".
    m_lblCount->setText(QStringLiteral("전체 발송할 인원 : %L1").arg(recipients.size()));
    // Row 0 exists only when the list is not empty. Column 1 puts the cursor on the tick box.
    if (!recipients.isEmpty())
        m_grdRecipients->setCurrentCell(0, 1);
}

void TFrmEmail::btnSelectAllClick()
{
    m_grdRecipients->tickAll(true);
}

void TFrmEmail::btnSelectNoneClick()
{
    m_grdRecipients->tickAll(false);
}

EmailForm TFrmEmail::form() const
{
    EmailForm form;
    // Only ticked rows contribute, and each one adds the text of its address column (3).
    for (int row = 0; row < m_grdRecipients->rowCount(); ++row) {
        if (m_grdRecipients->isTicked(row))
            form.recipients << m_grdRecipients->item(row, 3)->text();
    }
    // The host and the sender address are trimmed; the user, the password, the subject and the
    // body are taken as typed.
    form.account.host = m_edtHost->text().trimmed();
    form.account.user = m_edtUser->text();
    form.account.password = m_edtPassword->text();
    form.content.senderName = m_edtSenderName->text();
    form.content.senderAddress = m_edtSenderAddress->text().trimmed();
    form.content.subject = m_edtSubject->text();
    form.content.html = m_cmbFormat->currentText() == QLatin1String("HTML");
    form.content.body = m_memBody->toPlainText();
    for (int row = 0; row < m_lstAttachments->count(); ++row)
        form.content.attachmentPaths << m_lstAttachments->item(row)->text();
    return form;
}

// An empty path, meaning nothing was chosen, adds nothing to the list.
void TFrmEmail::btnAttachClick()
{
    const QString path = Dialogs::instance().chooseOpenFile(this, QStringLiteral("파일 첨부"), QString(),
                                                            QStringLiteral("All Files (*)"));
    if (!path.isEmpty())
        m_lstAttachments->addItem(path);
}

void TFrmEmail::btnSendClick()
{
    // A click while a run is going is ignored, which also covers the short time before Send is
    // disabled.
    if (m_sender.isRunning())
        return;
    const EmailForm form = this->form();
    // The queue view is refreshed before the check, so it always shows the current ticks, even
    // when the check then fails.
    m_run->showQueue(form.recipients);
    if (const Status checked = form.check(); !checked) {
        Dialogs::instance().warn(this, checked.error());
        return;
    }
    // Composing can still fail after the check has passed. That failure is reported as an error
    // rather than a warning.
    const Result<EmailMessage> message = form.compose();
    if (!message) {
        Dialogs::instance().error(this, message.error());
        return;
    }
    // The per-run state is reset before starting, so a reason or a user stop left from the
    // previous run does not colour this run's report.
    m_run->prepare(form.recipients);
    m_stopReason.clear();
    m_stoppedByUser = false;
    const Status started = m_sender.start(form.account, *message, form.recipients);
    if (!started) {
        Dialogs::instance().error(this, started.error());
        return;
    }
    // Send stays disabled until senderFinished turns it back on.
    m_btnSend->setEnabled(false);
    m_run->startFollowing();
}

void TFrmEmail::btnStopClick()
{
    if (!m_sender.isRunning())
        return;
    // Setting m_stoppedByUser makes senderFinished treat an aborted run as a user stop. The
    // stopAll in done() leaves the flag false.
    m_run->clearStates();
    m_stoppedByUser = true;
    m_sender.stopAll();
}

void TFrmEmail::senderFinished(bool aborted)
{
    m_run->stop();
    m_btnSend->setEnabled(true);
    const QString message = m_sender.finishedMessage(aborted && m_stoppedByUser, m_stopReason);
    // Any recorded reason, or any failed address, produces an error dialog. For example, 98 sent
    // with 2 failed gives an error, while 100 sent with no reason gives an information dialog.
    if (!m_stopReason.isEmpty() || m_sender.tally().failed > 0)
        Dialogs::instance().error(this, message);
    else
        Dialogs::instance().inform(this, message);
}

bool TFrmEmail::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_lstAttachments || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter in the list moves focus on instead of being used by the list.
        DialogKeys::focusNext(m_lstAttachments);
        return true;
    case Qt::Key_Insert:
        btnAttachClick();
        return true;
    case Qt::Key_Delete:
        // Deleting the item removes it from the list. With no current item this deletes nullptr,
        // which does nothing.
        delete m_lstAttachments->currentItem();
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

void TFrmEmail::done(int result)
{
    // Closing stops a mailing still going.
    m_sender.stopAll();
    // Only the host, the user and the sender are copied into a new SmtpSettings, so the typed
    // password is never saved.
    SmtpSettings stored;
    stored.host = m_edtHost->text().trimmed();
    stored.user = m_edtUser->text();
    stored.senderName = m_edtSenderName->text();
    stored.senderAddress = m_edtSenderAddress->text().trimmed();
    stored.save(m_programFolder);
    // The settings are saved before the base class closes the dialog, for every result code.
    QDialog::done(result);
}
