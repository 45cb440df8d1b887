#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "음성 메세지": the subject, the number to call back, the answers the
// called may key in, and the words read out (at most 1,000 bytes).
class GatewayVoicePage : public QWidget
{
    Q_OBJECT

public:
    explicit GatewayVoicePage(QWidget* parent);

    QString subject() const;
    QString message() const;
    // The answers asked for; 0 when none.
    int answers() const;

    QLineEdit* subjectEdit() const { return m_subject; }
    QLineEdit* callbackEdit() const { return m_callback; }
    QPushButton* sendButton() const { return m_send; }
    QList<QWidget*> focusOrder() const;

private:
    QLineEdit* m_subject = nullptr;
    QLineEdit* m_callback = nullptr;
    QCheckBox* m_answer = nullptr;
    QComboBox* m_answers = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QPushButton* m_send = nullptr;
};
