#include "TFrmEmail.h"

#include "common/EmailAddress.h"
#include "common/ErrorDetails.h"
#include "common/gui/ButtonRow.h"
#include "common/gui/DialogKeys.h"
#include "common/gui/Dialogs.h"
#include "messaging/EmailMessage.h"
#include "messaging/EmailRecipients.h"
#include "messaging/SmtpSettings.h"
#include "shell/gui/FocusKeys.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The protocol log keeps about the last 200 lines.
constexpr int logLines = 201;

QLineEdit* lineEdit(QWidget* parent, const QString& name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QTableWidget* table(QWidget* parent, const QString& name, const QStringList& headers)
{
    auto* grid = new QTableWidget(0, int(headers.size()), parent);
    grid->setObjectName(name);
    grid->setHorizontalHeaderLabels(headers);
    grid->verticalHeader()->hide();
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return grid;
}

QTableWidgetItem* cell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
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
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({400, 780});
    auto* content = new QVBoxLayout;
    content->addWidget(splitter);

    const ButtonRow buttons = ButtonRow::below(this, content, QStringLiteral("발송"), QStringLiteral("닫기"));
    m_btnSend = buttons.confirm;
    m_btnSend->setObjectName(QStringLiteral("btnSend"));
    m_btnClose = buttons.cancel;
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_btnStop = ButtonRow::plainButton(QStringLiteral("중지"), this, QStringLiteral("btnStop"));
    buttons.layout->insertWidget(buttons.layout->indexOf(m_btnClose), m_btnStop);
    connect(m_btnSend, &QPushButton::clicked, this, &TFrmEmail::btnSendClick);
    connect(m_btnStop, &QPushButton::clicked, this, &TFrmEmail::btnStopClick);
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::reject);

    // Enter walks the fields of the message down to "발송"; the lists follow.
    const QList<QWidget*> chain{m_edtHost,          m_edtUser,    m_edtPassword, m_edtSenderName,
                                m_edtSenderAddress, m_edtSubject, m_cmbFormat,   m_memBody,
                                m_lstAttachments,   m_btnSend,    m_btnStop,     m_btnClose,
                                m_grdRecipients};
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));
    DialogKeys::install(this);
    m_lstAttachments->installEventFilter(this);
    keyResultTabs();

    m_progressTimer.setInterval(1000);
    connect(&m_progressTimer, &QTimer::timeout, this, &TFrmEmail::timerTick);
    m_viewTimer.setInterval(100);
    connect(&m_viewTimer, &QTimer::timeout, this, &TFrmEmail::showLogAndQueue);
    connectSender();

    const SmtpSettings stored = SmtpSettings::load(m_programFolder);
    m_edtHost->setText(stored.host);
    m_edtUser->setText(stored.user);
    m_edtSenderName->setText(stored.senderName);
    m_edtSenderAddress->setText(stored.senderAddress);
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
    layout->addWidget(m_memBody, 1);
    layout->addLayout(attachRow);
    layout->addWidget(m_lstAttachments);
    return side;
}

QWidget* TFrmEmail::createProgressSide()
{
    auto* side = new QWidget(this);
    m_tabs = new QTabWidget(side);
    m_tabs->setFocusPolicy(Qt::NoFocus);

    auto* recipientsPage = new QWidget(m_tabs);
    m_grdRecipients = table(
        recipientsPage, QStringLiteral("grdRecipients"),
        {QStringLiteral("순번"), QStringLiteral("선택"), QStringLiteral("성명"), QStringLiteral("이메일")});
    m_grdRecipients->horizontalHeader()->setStretchLastSection(true);
    auto* btnRead
        = ButtonRow::plainButton(QStringLiteral("명단 읽기"), recipientsPage, QStringLiteral("btnReadList"));
    auto* btnAll
        = ButtonRow::plainButton(QStringLiteral("모두선택"), recipientsPage, QStringLiteral("btnSelectAll"));
    auto* btnNone
        = ButtonRow::plainButton(QStringLiteral("선택해제"), recipientsPage, QStringLiteral("btnSelectNone"));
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

    m_grdConnections = table(side, QStringLiteral("grdConnections"),
                             {QStringLiteral("Email Address"), QStringLiteral("Error Notes"),
                              QStringLiteral("no"), QStringLiteral("Tick")});
    m_grdConnections->setFocusPolicy(Qt::NoFocus);
    m_grdConnections->horizontalHeader()->setSectionResizeMode(AddressColumn, QHeaderView::Stretch);
    m_memLog = new QPlainTextEdit(side);
    m_memLog->setObjectName(QStringLiteral("memLog"));
    m_memLog->setReadOnly(true);
    m_memLog->setFocusPolicy(Qt::NoFocus);
    m_memLog->setMaximumBlockCount(logLines);
    m_memLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memQueue = new QPlainTextEdit(side);
    m_memQueue->setObjectName(QStringLiteral("memQueue"));
    m_memQueue->setReadOnly(true);
    m_memQueue->setFocusPolicy(Qt::NoFocus);
    m_memQueue->setMaximumWidth(240);
    m_lblQueue = new QLabel(side);

    auto* lower = new QHBoxLayout;
    auto* logColumn = new QVBoxLayout;
    logColumn->addWidget(m_grdConnections, 3);
    logColumn->addWidget(m_memLog, 2);
    auto* queueColumn = new QVBoxLayout;
    queueColumn->addWidget(m_lblQueue);
    queueColumn->addWidget(m_memQueue);
    lower->addLayout(logColumn, 1);
    lower->addLayout(queueColumn);
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs, 2);
    layout->addLayout(lower, 3);
    return side;
}

void TFrmEmail::keyResultTabs()
{
    // The recipients and the lists of sent and failed addresses, from
    // anywhere in the window: Alt+1 to Alt+3, or Ctrl+Tab through them.
    const QList<QWidget*> lists{m_grdRecipients, m_lstSent, m_lstFailed};
    for (int page = 0; page < lists.size(); ++page) {
        const QKeySequence key(Qt::ALT | Qt::Key(Qt::Key_1 + page));
        FocusKeys::bind(this, key, lists.at(page));
        m_tabs->setTabToolTip(
            page,
            QStringLiteral("단축키 : %1, CTRL+TAB").arg(key.toString(QKeySequence::NativeText).toUpper()));
    }
    FocusKeys::cyclePages(m_tabs, lists);
}

void TFrmEmail::connectSender()
{
    connect(&m_sender, &SmtpSender::ConnectionStarted, this, [this](int i, const QString& address) {
        const bool handedOn = m_grdConnections->item(i, AddressColumn) != nullptr;
        setConnectionCell(i, AddressColumn, address);
        setConnectionCell(i, StatusColumn, QStringLiteral("Connecting..."));
        setConnectionCell(i, NoColumn, handedOn ? QStringLiteral(">") : QStringLiteral("nil"));
        setConnectionCell(i, TickColumn, QStringLiteral("0"));
        ++m_queueNext; // the queue hands out its first line each time
    });
    connect(&m_sender, &SmtpSender::ConnectionIdle, this, [this](int i) {
        setConnectionCell(i, AddressColumn, QString());
        setConnectionCell(i, StatusColumn, QString());
    });
    const QList<std::pair<void (SmtpSender::*)(int), QString>> states{
        {&SmtpSender::EmailConnected, QStringLiteral("Connected!!")},
        {&SmtpSender::EmailMailFrom, QStringLiteral("MailFrom OK!!")},
        {&SmtpSender::EMailValid, QStringLiteral("Email Valid!!")},
    };
    for (const auto& [signal, text] : states)
        connect(&m_sender, signal, this, [this, text](int i) { setConnectionCell(i, StatusColumn, text); });
    connect(&m_sender, &SmtpSender::EmailSent, this, [this](int i, const QString& address) {
        setConnectionCell(i, StatusColumn, QStringLiteral("Email Send......."));
        m_lstSent->addItem(address);
    });
    connect(&m_sender, &SmtpSender::EMailProcessed, this,
            [this](int i, int rcIndex, int, int err, const QString& address, const QString& text) {
                if (err <= 0)
                    return;
                setConnectionCell(i, NoColumn, QString::number(rcIndex));
                m_lstFailed->addItem(address + QLatin1Char('[') + QString::number(err) + QLatin1Char('-')
                                     + ErrorDetails::sentence(text) + QLatin1Char(']'));
            });
    connect(&m_sender, &SmtpSender::SendRetry, this, [this](int i, const QString& kind) {
        if (!m_grdConnections->item(i, AddressColumn)
            || m_grdConnections->item(i, AddressColumn)->text().isEmpty())
            return;
        setConnectionCell(i, StatusColumn,
                          kind == QLatin1String("MX") ? QStringLiteral("Retrying next MX")
                                                      : QStringLiteral("Normal Resending"));
    });
    connect(&m_sender, &SmtpSender::DisplayMsg, this, [this](int, const QString& line) {
        m_pendingLog << line;
        if (m_pendingLog.size() > logLines)
            m_pendingLog.removeFirst();
    });
    connect(&m_sender, &SmtpSender::SendStopped, this,
            [this](const QString& reason) { m_stopReason = reason; });
    connect(&m_sender, &SmtpSender::Finished, this, &TFrmEmail::senderFinished);
}

void TFrmEmail::setConnectionCell(int index, int column, const QString& text)
{
    if (index >= m_grdConnections->rowCount())
        m_grdConnections->setRowCount(index + 1);
    if (QTableWidgetItem* item = m_grdConnections->item(index, column))
        item->setText(text);
    else
        m_grdConnections->setItem(index, column, cell(text));
}

void TFrmEmail::btnReadListClick()
{
    const QList<EmailRecipient> recipients = EmailRecipients::fromMailingList(m_list);
    m_grdRecipients->setRowCount(0);
    m_grdRecipients->setRowCount(int(recipients.size()));
    m_prgRead->setRange(0, int(std::max<qsizetype>(1, recipients.size())));
    for (int row = 0; row < recipients.size(); ++row) {
        const EmailRecipient& recipient = recipients.at(row);
        m_grdRecipients->setItem(row, 0, cell(QString::number(recipient.number)));
        auto* tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        tick->setCheckState(Qt::Checked);
        m_grdRecipients->setItem(row, 1, tick);
        m_grdRecipients->setItem(row, 2, cell(recipient.name));
        m_grdRecipients->setItem(row, 3, cell(recipient.address));
        m_prgRead->setValue(row + 1);
    }
    m_lblCount->setText(QStringLiteral("전체 발송할 인원 : %L1").arg(recipients.size()));
    if (!recipients.isEmpty())
        m_grdRecipients->setCurrentCell(0, 1);
}

void TFrmEmail::setTicks(bool ticked)
{
    for (int row = 0; row < m_grdRecipients->rowCount(); ++row)
        m_grdRecipients->item(row, 1)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void TFrmEmail::btnSelectAllClick()
{
    setTicks(true);
}

void TFrmEmail::btnSelectNoneClick()
{
    setTicks(false);
}

QStringList TFrmEmail::tickedAddresses() const
{
    QStringList addresses;
    for (int row = 0; row < m_grdRecipients->rowCount(); ++row) {
        if (m_grdRecipients->item(row, 1)->checkState() == Qt::Checked)
            addresses << m_grdRecipients->item(row, 3)->text();
    }
    return addresses;
}

void TFrmEmail::btnAttachClick()
{
    const QString path = Dialogs::instance().chooseOpenFile(this, QStringLiteral("파일 첨부"), QString(),
                                                            QStringLiteral("All Files (*)"));
    if (!path.isEmpty())
        m_lstAttachments->addItem(path);
}

void TFrmEmail::btnSendClick()
{
    if (m_sender.isRunning())
        return;
    const QStringList addresses = tickedAddresses();
    m_queued = addresses;
    m_queueNext = 0;
    showLogAndQueue();
    Dialogs& dialogs = Dialogs::instance();
    if (addresses.isEmpty()) {
        dialogs.warn(this, QStringLiteral("발송할 인원이 없습니다."));
        return;
    }
    if (m_edtHost->text().trimmed().isEmpty() || m_edtUser->text().isEmpty()
        || m_edtPassword->text().isEmpty()) {
        dialogs.warn(this, QStringLiteral("SMTP 계정을 입력하세요."));
        return;
    }
    if (m_edtSenderName->text().trimmed().isEmpty() || m_edtSenderAddress->text().trimmed().isEmpty()) {
        dialogs.warn(this, QStringLiteral("보내는 사람 메일 정보를 입력하세요."));
        return;
    }
    if (!IsValidEmail(m_edtSenderAddress->text().trimmed())) {
        dialogs.warn(this, QStringLiteral("보낸 메일 주소가 올바르지 않습니다."));
        return;
    }
    EmailContent content;
    content.senderName = m_edtSenderName->text();
    content.senderAddress = m_edtSenderAddress->text().trimmed();
    content.subject = m_edtSubject->text();
    content.html = m_cmbFormat->currentText() == QLatin1String("HTML");
    content.body = m_memBody->toPlainText();
    for (int row = 0; row < m_lstAttachments->count(); ++row)
        content.attachmentPaths << m_lstAttachments->item(row)->text();
    const Result<EmailMessage> message = EmailMessage::compose(content);
    if (!message) {
        dialogs.error(this, message.error());
        return;
    }
    SmtpAccount account;
    account.host = m_edtHost->text().trimmed();
    account.user = m_edtUser->text();
    account.password = m_edtPassword->text();

    m_grdConnections->setRowCount(0);
    m_grdConnections->setRowCount(int(std::min<qsizetype>(SmtpSender::maxConnections, addresses.size())));
    m_stopReason.clear();
    m_stoppedByUser = false;
    const Status started = m_sender.start(account, *message, addresses);
    if (!started) {
        dialogs.error(this, started.error());
        return;
    }
    m_btnSend->setEnabled(false);
    m_progressTimer.start();
    m_viewTimer.start();
}

void TFrmEmail::btnStopClick()
{
    if (!m_sender.isRunning())
        return;
    for (int row = 0; row < m_grdConnections->rowCount(); ++row)
        setConnectionCell(row, StatusColumn, QString());
    m_stoppedByUser = true;
    m_sender.stopAll();
}

void TFrmEmail::timerTick()
{
    for (int row = 0; row < m_grdConnections->rowCount(); ++row)
        setConnectionCell(row, TickColumn, QString::number(m_sender.progress(row)));
}

void TFrmEmail::showLogAndQueue()
{
    if (!m_pendingLog.isEmpty()) {
        m_memLog->appendPlainText(m_pendingLog.join(QLatin1Char('\n')));
        m_pendingLog.clear();
    }
    // The view shows the next hundred addresses of the queue.
    const qsizetype left = std::max<qsizetype>(0, m_queued.size() - m_queueNext);
    m_memQueue->setPlainText(m_queued.mid(m_queueNext, 100).join(QLatin1Char('\n')));
    m_lblQueue->setText(QStringLiteral("대기 : %L1").arg(left));
}

void TFrmEmail::senderFinished(bool aborted)
{
    m_progressTimer.stop();
    m_viewTimer.stop();
    timerTick();
    showLogAndQueue();
    m_btnSend->setEnabled(true);
    const QString message = m_sender.finishedMessage(aborted && m_stoppedByUser, m_stopReason);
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
        DialogKeys::focusNext(m_lstAttachments);
        return true;
    case Qt::Key_Insert:
        btnAttachClick();
        return true;
    case Qt::Key_Delete:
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
    SmtpSettings stored;
    stored.host = m_edtHost->text().trimmed();
    stored.user = m_edtUser->text();
    stored.senderName = m_edtSenderName->text();
    stored.senderAddress = m_edtSenderAddress->text().trimmed();
    stored.save(m_programFolder);
    QDialog::done(result);
}
