/*
 * Builds a dialog that sends one message to one recipient. It holds fields for the account id, the
 * business name, the sender and recipient numbers split into three parts each, the recipient's
 * name and the message, plus a read-only balance, with a button row and three status panels below.
 * The constructor restores the id, the business name, the sender number and the window position
 * from the settings. It fills the recipient from the caller's name and number, then loads or
 * fetches the service library, enabling send and balance lookup only if that worked; the
 * destructor writes those settings back. A send passes form() to the QuickSms object in one call
 * and reports the outcome.
 */
#include "TFrmSuremOnece.h"

#include "LibraryLoading.h"
#include "MessagingWidgets.h"
#include "common/PhoneNumber.h"
#include "common/gui/ButtonRow.h"
#include "common/gui/DialogKeys.h"
#include "common/gui/Dialogs.h"
#include "messaging/SmsText.h"
#include "settings/Settings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Fills the caller's three-slot array with edits named prefix1 to prefix3, puts a dash label
// between neighbouring parts (two dashes in all), and ends with a stretch so the row stays
// left-aligned. The row is returned without a parent so the caller can place it in the grid.
QHBoxLayout* phoneRow(QWidget* parent, QLineEdit* (&edits)[3], const QString& prefix)
{
    auto* row = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        edits[i] = MessagingWidgets::phonePartEdit(parent, prefix + QString::number(i + 1));
        row->addWidget(edits[i]);
        if (i < 2)
            row->addWidget(new QLabel(QStringLiteral("-"), parent));
    }
    row->addStretch();
    return row;
}

} // namespace

TFrmSuremOnece::TFrmSuremOnece(const QString& programFolder, const QString& recipientName,
                               const QString& recipientHp, QWidget* parent)
    : QDialog(parent)
    , m_programFolder(programFolder)
    , m_library(programFolder)
    , m_pages(ServicePages::read(programFolder))
{
    setWindowTitle(QStringLiteral("문자 전송"));
    // m_library and m_pages are initialised by this point, so the QuickSms object can take the
    // library and the partner code and company name read from the service pages.
    m_sms = std::make_unique<QuickSms>(m_library, m_pages.suremPartnerCode, m_pages.suremCompanyName);

    m_edtId = new QLineEdit(this);
    m_edtId->setObjectName(QStringLiteral("edtId"));
    m_edtSangho = new QLineEdit(this);
    m_edtSangho->setObjectName(QStringLiteral("edtSangho"));
    QHBoxLayout* from = phoneRow(this, m_edtFrom, QStringLiteral("edtFrom"));
    QHBoxLayout* to = phoneRow(this, m_edtTo, QStringLiteral("edtTo"));
    m_edtName = new QLineEdit(this);
    m_edtName->setObjectName(QStringLiteral("edtName"));
    m_edtMessage = new QPlainTextEdit(this);
    m_edtMessage->setObjectName(QStringLiteral("edtMessage"));
    m_edtMessage->setFixedHeight(100);
    m_dspLen = new QLabel(this);
    m_dspLen->setObjectName(QStringLiteral("dspLen"));
    // The limit comes from SmsText::maxBytes, while "/90" is fixed text shown after the count in
    // the label.
    MessagingWidgets::limitMessage(m_edtMessage, m_dspLen, SmsText::maxBytes, QStringLiteral("/90"));
    m_edtBalance = new QLineEdit(this);
    m_edtBalance->setObjectName(QStringLiteral("edtBalance"));
    m_edtBalance->setReadOnly(true);
    m_edtBalance->setFocusPolicy(Qt::NoFocus);
    m_edtBalance->setAlignment(Qt::AlignRight);

    auto* grid = new QGridLayout;
    int row = 0;
    // Puts the caption in column 0 and the widget in column 1, or the layout when the widget is
    // null (as for the two phone rows), then moves to the next row.
    auto add = [&](const char* caption, QWidget* widget, QLayout* layout = nullptr) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0);
        if (widget)
            grid->addWidget(widget, row, 1);
        else
            grid->addLayout(layout, row, 1);
        ++row;
    };
    add("I D", m_edtId);
    add("상호", m_edtSangho);
    add("발신", nullptr, from);
    add("수신", nullptr, to);
    add("성명", m_edtName);
    add("메세지", m_edtMessage);
    // The length label gets its own captionless row under the message, right-aligned in column 1,
    // so row is advanced here by hand rather than through add.
    grid->addWidget(m_dspLen, row++, 1, Qt::AlignRight);
    add("잔액", m_edtBalance);

    m_btnSend = ButtonRow::plainButton(QStringLiteral("전송 요청"), this, QStringLiteral("btnSend"));
    auto* btnBalance
        = ButtonRow::plainButton(QStringLiteral("잔액 조회"), this, QStringLiteral("btnBalance"));
    auto* btnCharge = ButtonRow::plainButton(QStringLiteral("요금충전"), this, QStringLiteral("btnCharge"));
    auto* btnResults = ButtonRow::plainButton(QStringLiteral("전송결과"), this, QStringLiteral("btnResults"));
    auto* btnClose = ButtonRow::plainButton(QStringLiteral("닫기"), this, QStringLiteral("btnClose"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_btnSend);
    // After "전송 요청" in the Tab order.
    for (QPushButton* button : {btnBalance, btnCharge, btnResults, btnClose})
        buttons->addWidget(button);
    connect(m_btnSend, &QPushButton::clicked, this, &TFrmSuremOnece::btnSendClick);
    connect(btnBalance, &QPushButton::clicked, this, &TFrmSuremOnece::btnBalanceClick);
    // The charge and results pages open in the external browser only when an id is entered, and
    // the trimmed id goes into the page address.
    connect(btnCharge, &QPushButton::clicked, this, [this] {
        if (requireId())
            MessagingWidgets::openInBrowser(m_pages.suremCharge(m_edtId->text().trimmed()).toString());
    });
    connect(btnResults, &QPushButton::clicked, this, [this] {
        if (requireId())
            MessagingWidgets::openInBrowser(m_pages.suremResults(m_edtId->text().trimmed()).toString());
    });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    QHBoxLayout* statusBar = MessagingWidgets::statusPanels(this, m_status);
    // Panel 1 keeps this fixed caption, panel 0 gets the library state below, and panel 2 gets the
    // status of the last send.
    m_status[1]->setText(QStringLiteral("결과"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->addLayout(statusBar);

    // setTabOrder is chained pair by pair over this list, so Tab runs through the fields in screen
    // order and ends on the send button.
    QWidget* order[] = {m_edtId,    m_edtSangho, m_edtFrom[0], m_edtFrom[1], m_edtFrom[2], m_edtTo[0],
                        m_edtTo[1], m_edtTo[2],  m_edtName,    m_edtMessage, m_btnSend};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    DialogKeys::install(this, m_btnSend);

    const Settings settings(programFolder);
    m_edtId->setText(settings.readText(SettingsKeys::QuickSmsUserId));
    m_edtSangho->setText(settings.readText(SettingsKeys::QuickSmsSender));
    m_edtFrom[0]->setText(settings.readText(SettingsKeys::QuickSmsPhone1));
    m_edtFrom[1]->setText(settings.readText(SettingsKeys::QuickSmsPhone2));
    m_edtFrom[2]->setText(settings.readText(SettingsKeys::QuickSmsPhone3));
    move(settings.readNumber(SettingsKeys::QuickSmsLeft), settings.readNumber(SettingsKeys::QuickSmsTop));

    // The recipient parts are filled only when SplitPhoneNumber succeeds; otherwise they stay
    // empty for the user to type.
    const PhoneNumberParts parts = SplitPhoneNumber(recipientHp);
    if (parts.ok) {
        m_edtTo[0]->setText(parts.area);
        m_edtTo[1]->setText(parts.middle);
        m_edtTo[2]->setText(parts.last);
    }
    m_edtName->setText(recipientName.trimmed());

    // The lambda loads the library, and the single listed file (the library under its platform
    // file name) can be fetched from the service's download page. The result decides whether
    // sending and balance lookup are enabled.
    const bool loaded = LoadOrDownloadLibrary(
        this, programFolder, [this] { return m_library.load(); },
        {{m_pages.download(ServiceLibrary::fileName(QLatin1String(SuremLibrary::baseName))),
          ServiceLibrary::fileName(QLatin1String(SuremLibrary::baseName))}});
    m_status[0]->setText(loaded ? QStringLiteral("DLL OK") : QStringLiteral("DLL 실패"));
    m_btnSend->setEnabled(loaded);
    btnBalance->setEnabled(loaded);
    // Shows whatever balance m_sms holds before any query, even if loading failed.
    showBalance();
    m_edtId->setFocus();
}

// The settings are saved when the dialog object is destroyed, whichever way it was closed. The id
// and business name are trimmed, and the phone parts are kept as typed.
TFrmSuremOnece::~TFrmSuremOnece()
{
    Settings settings(m_programFolder);
    settings.writeText(SettingsKeys::QuickSmsUserId, m_edtId->text().trimmed());
    settings.writeText(SettingsKeys::QuickSmsSender, m_edtSangho->text().trimmed());
    settings.writeText(SettingsKeys::QuickSmsPhone1, m_edtFrom[0]->text());
    settings.writeText(SettingsKeys::QuickSmsPhone2, m_edtFrom[1]->text());
    settings.writeText(SettingsKeys::QuickSmsPhone3, m_edtFrom[2]->text());
    settings.writeNumber(SettingsKeys::QuickSmsLeft, pos().x());
    settings.writeNumber(SettingsKeys::QuickSmsTop, pos().y());
}

QString TFrmSuremOnece::statusText(int panel) const
{
    return m_status[panel]->text();
}

QString TFrmSuremOnece::balanceText() const
{
    return m_edtBalance->text();
}

// The id, names and message go out untrimmed, while each phone part loses any '-' the user typed;
// for example "010-" becomes "010". Spaces are kept.
QuickSms::Form TFrmSuremOnece::form() const
{
    QuickSms::Form form;
    form.userId = m_edtId->text();
    form.senderName = m_edtSangho->text();
    form.from1 = m_edtFrom[0]->text().remove(QLatin1Char('-'));
    form.from2 = m_edtFrom[1]->text().remove(QLatin1Char('-'));
    form.from3 = m_edtFrom[2]->text().remove(QLatin1Char('-'));
    form.to1 = m_edtTo[0]->text().remove(QLatin1Char('-'));
    form.to2 = m_edtTo[1]->text().remove(QLatin1Char('-'));
    form.to3 = m_edtTo[2]->text().remove(QLatin1Char('-'));
    form.recipientName = m_edtName->text();
    form.message = m_edtMessage->toPlainText();
    return form;
}

// Maps the field blamed by an outcome to the widget to focus, using the first part for a split
// number. None gives null, so no focus change.
QWidget* TFrmSuremOnece::fieldOf(QuickSms::Field field) const
{
    switch (field) {
    case QuickSms::Field::Message:
        return m_edtMessage;
    case QuickSms::Field::RecipientName:
        return m_edtName;
    case QuickSms::Field::Recipient:
        return m_edtTo[0];
    case QuickSms::Field::UserId:
        return m_edtId;
    case QuickSms::Field::SenderName:
        return m_edtSangho;
    case QuickSms::Field::Sender:
        return m_edtFrom[0];
    case QuickSms::Field::None:
        break;
    }
    return nullptr;
}

void TFrmSuremOnece::showBalance()
{
    m_edtBalance->setText(MessagingWidgets::grouped(m_sms->balance()));
}

bool TFrmSuremOnece::requireId()
{
    return MessagingWidgets::requireId(m_edtId);
}

// The busy cursor covers the whole send, which runs on the window's thread. The balance is
// refreshed whatever the outcome. A message with no status is shown as a warning and one with a
// status as an error; the field named by the outcome then gets focus.
void TFrmSuremOnece::btnSendClick()
{
    const MessagingWidgets::BusyCursor busy;
    const QuickSms::Outcome outcome = m_sms->send(form());
    showBalance();
    if (!outcome.status.isEmpty())
        m_status[2]->setText(outcome.status);
    if (outcome.message.isEmpty())
        return;
    if (outcome.status.isEmpty())
        Dialogs::instance().warn(this, outcome.message);
    else
        Dialogs::instance().error(this, outcome.message);
    if (QWidget* field = fieldOf(outcome.field))
        field->setFocus();
}

// An empty id stops the query before it starts. After a failed query the error is shown, and the
// display is still refreshed from what m_sms holds.
void TFrmSuremOnece::btnBalanceClick()
{
    if (!requireId())
        return;
    const MessagingWidgets::BusyCursor busy;
    const Status queried = m_sms->queryBalance(m_edtId->text().trimmed());
    if (!queried)
        Dialogs::instance().error(this, queried.error());
    showBalance();
}
