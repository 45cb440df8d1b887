#pragma once

#include "shell/gui/ListWindow.h"

class OutboxListModel;
class OutboxSending;
class QLabel;
class TDm;

// "발송함": the messages waiting to go with their texts (change or cancel
// one, "지금 발송"), and the history of a period with each result.
class TFrmOutbox : public ListWindow
{
    Q_OBJECT

public:
    TFrmOutbox(TDm& dm, const QString& programFolder, QWidget* parent = nullptr);

    bool showsHistory() const { return m_history; }
    bool isSending() const;
    OutboxListModel* list() const { return m_list; }
    QLabel* resultLabel() const { return m_result; }

private:
    void showQueue();
    void showHistory();
    void reload(qint64 num, int fallbackRow);
    qint64 currentNum() const;
    void btnEditClick();
    void btnCancelClick();
    void btnSendClick();
    void btnSaveClick();

    TDm& m_dm;
    OutboxListModel* m_list = nullptr;
    OutboxSending* m_sending = nullptr;
    QLabel* m_result = nullptr;
    bool m_history = false;
};
