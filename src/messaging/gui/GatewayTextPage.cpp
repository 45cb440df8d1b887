/*
 * Builds the text-message tab of the gateway screen and hands its subject and text to the caller
 * through accessors. Three parts share the text edit: a byte counter capped at
 * GatewaySend::textLimit, the symbol palette that appends symbols to it, and the saved-message
 * panel that saves its current text. The send button is only created here; its owner connects it.
 */
#include "GatewayTextPage.h"

#include "MessageCollectionPanel.h"
#include "MessagingWidgets.h"
#include "SymbolPalette.h"
#include "common/Cp949.h"
#include "common/gui/ButtonRow.h"
#include "messaging/GatewaySend.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

GatewayTextPage::GatewayTextPage(TDm& dm, QWidget* parent)
    : QWidget(parent)
{
    m_subject = new QLineEdit(this);
    m_subject->setObjectName(QStringLiteral("edtSubject"));
    m_callback = MessagingWidgets::callbackEdit(this, QStringLiteral("edtSmsCallback"));
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("edtText"));
    m_text->setFixedHeight(100);
    auto* length = new QLabel(this);
    length->setObjectName(QStringLiteral("dspTextLen"));
    // Passes the counter label, the byte limit and the suffix shown after the count.
    MessagingWidgets::limitMessage(m_text, length, GatewaySend::textLimit, QStringLiteral("/80 Byte"));
    m_send = ButtonRow::plainButton(QStringLiteral("▶ 문자 전송"), this, QStringLiteral("btnSendText"));

    m_palette = new SymbolPalette(SymbolPalette::gatewayCells(), this);
    m_palette->setObjectName(QStringLiteral("paletteText"));
    m_palette->setMessageField(m_text);
    connect(m_palette, &SymbolPalette::chosen, this, [this](int, int, const QString& text) {
        const QString appended = m_text->toPlainText() + text;
        // Counted in CP949 bytes, where a Hangul character takes two: with 79 bytes typed, a
        // two-byte symbol would make 81, so it is dropped without notice.
        if (Cp949::byteLength(appended) <= GatewaySend::textLimit)
            m_text->setPlainText(appended);
    });
    // The panel gets a function rather than the text, so it reads the edit's contents at the
    // moment it saves.
    m_collection = new MessageCollectionPanel(
        dm, [this] { return m_text->toPlainText(); }, QStringLiteral("발송 내용 저장"),
        QStringLiteral("삭제"), this);
    m_collection->fillIn(m_text);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("문자 제목"), m_subject);
    form->addRow(QStringLiteral("회신 번호"), m_callback);
    form->addRow(QStringLiteral("내용"), m_text);
    form->addRow(QString(), length);
    form->addRow(QString(), m_send);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_palette);
    // The saved-message panel takes the spare width, while the form and the palette keep their own
    // sizes.
    layout->addWidget(m_collection, 1);
}

QString GatewayTextPage::subject() const
{
    return m_subject->text();
}

QString GatewayTextPage::message() const
{
    return m_text->toPlainText();
}

QList<QWidget*> GatewayTextPage::focusOrder() const
{
    // Form fields first, then the palette and the panel's controls in their on-screen order.
    return {m_subject,
            m_callback,
            m_text,
            m_send,
            m_palette,
            m_collection->themeBox(),
            m_collection->list(),
            m_collection->saveButton(),
            m_collection->deleteButton()};
}
