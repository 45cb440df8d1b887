#pragma once

#include "TickedRecipientGrid.h"
#include "messaging/SendBatches.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

// "전송 명단": the gateway's recipients with a tick each, "모두 선택",
// "선택 해제", which number a recipient is reached on first, and the count.
class GatewayRecipientPage : public QWidget
{
    Q_OBJECT

public:
    explicit GatewayRecipientPage(QWidget* parent);

    void setRecipients(const QList<GatewayRecipient>& rows);
    QList<GatewayRecipient> recipients() const;
    // "전화번호" chosen first rather than "이동전화".
    bool prefersLandline() const;
    void showTotal(int count);

    QTableWidget* grid() const { return m_grid; }
    QPushButton* readButton() const { return m_read; }
    QString totalText() const;
    // The keyboard order of the page's controls.
    QList<QWidget*> focusOrder() const;

private:
    QPushButton* m_read = nullptr;
    QPushButton* m_all = nullptr;
    QPushButton* m_none = nullptr;
    QComboBox* m_prefer = nullptr;
    QLabel* m_total = nullptr;
    TickedRecipientGrid* m_grid = nullptr;
};
