/*
 * Builds the voice-message tab of the gateway screen: subject, callback number, an optional number
 * of answers and a text whose byte length is capped at GatewaySend::voiceLimit. The answer-count
 * combo is enabled only while its check box is ticked. answers() reports 0 when the box is not
 * ticked, so callers get a single value for both states.
 */
#include "GatewayVoicePage.h"

#include "MessagingWidgets.h"
#include "common/gui/ButtonRow.h"
#include "messaging/GatewaySend.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

GatewayVoicePage::GatewayVoicePage(QWidget* parent)
    : QWidget(parent)
{
    m_subject = new QLineEdit(this);
    m_subject->setObjectName(QStringLiteral("edtVoiceSubject"));
    m_callback = MessagingWidgets::callbackEdit(this, QStringLiteral("edtTtsCallback"));
    m_answer = new QCheckBox(QStringLiteral("답변 받기"), this);
    m_answer->setObjectName(QStringLiteral("chkAnswer"));
    m_answers = new QComboBox(this);
    m_answers->setObjectName(QStringLiteral("cmbAnswers"));
    m_answers->addItems({"1", "2", "3", "4", "5"});
    // Starts disabled to match the unticked box; the toggled signal keeps the two in step from
    // then on.
    m_answers->setEnabled(false);
    connect(m_answer, &QCheckBox::toggled, m_answers, &QWidget::setEnabled);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("edtVoice"));
    auto* length = new QLabel(this);
    length->setObjectName(QStringLiteral("dspVoiceLen"));
    // The same counter as on the text page, with the voice limit.
    MessagingWidgets::limitMessage(m_text, length, GatewaySend::voiceLimit, QStringLiteral("/1,000 Byte"));
    m_send = ButtonRow::plainButton(QStringLiteral("▶ 음성 전송"), this, QStringLiteral("btnSendVoice"));

    auto* answers = new QHBoxLayout;
    answers->addWidget(m_answer);
    answers->addWidget(new QLabel(QStringLiteral("응답갯수"), this));
    answers->addWidget(m_answers);
    answers->addStretch();
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("메세지 제목"), m_subject);
    form->addRow(QStringLiteral("회신 번호"), m_callback);
    form->addRow(QString(), answers);
    form->addRow(QStringLiteral("내용"), m_text);
    form->addRow(QString(), length);
    form->addRow(QString(), m_send);
}

QString GatewayVoicePage::subject() const
{
    return m_subject->text();
}

QString GatewayVoicePage::message() const
{
    return m_text->toPlainText();
}

int GatewayVoicePage::answers() const
{
    // Ticked with "3" selected gives 3; unticked gives 0 whatever the combo shows.
    return m_answer->isChecked() ? m_answers->currentText().toInt() : 0;
}

QList<QWidget*> GatewayVoicePage::focusOrder() const
{
    // The combo stays in the order even while disabled, since Qt skips disabled widgets when
    // moving focus.
    return {m_subject, m_callback, m_answer, m_answers, m_text, m_send};
}
