#pragma once

#include <QWidget>

class MessageCollectionPanel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class SymbolPalette;
class TDm;

// "문자  메세지": the subject, the number to call back and a text of at
// most 80 bytes, with the gateway's symbols (added at the end) and the
// saved messages beside it.
class GatewayTextPage : public QWidget
{
    Q_OBJECT

public:
    GatewayTextPage(TDm& dm, QWidget* parent);

    QString subject() const;
    QString message() const;

    QLineEdit* subjectEdit() const { return m_subject; }
    QLineEdit* callbackEdit() const { return m_callback; }
    QPushButton* sendButton() const { return m_send; }
    SymbolPalette* palette() const { return m_palette; }
    MessageCollectionPanel* collection() const { return m_collection; }
    QList<QWidget*> focusOrder() const;

private:
    QLineEdit* m_subject = nullptr;
    QLineEdit* m_callback = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QPushButton* m_send = nullptr;
    SymbolPalette* m_palette = nullptr;
    MessageCollectionPanel* m_collection = nullptr;
};
