#pragma once

#include "TickedRecipientGrid.h"
#include "messaging/SmsRecipients.h"

class QMenu;

// The recipients of a bulk message: row number, tick, name, the number in
// three cells, the days of the mode and the result. Its popup menu ticks,
// unticks or inverts every row and saves the list as a text file.
class SmsRecipientGrid : public TickedRecipientGrid
{
    Q_OBJECT

public:
    SmsRecipientGrid(SmsMode mode, QWidget* parent = nullptr);

    void setRecipients(const QList<SmsRecipient>& recipients);
    // The recipients with their current ticks.
    QList<SmsRecipient> recipients() const;
    void setResult(int index, const QString& result, bool untick);

    void saveList();
    QMenu* popupMenu() const { return m_popup; }

    int resultColumn() const { return m_mode == SmsMode::Customers ? 8 : 7; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString rowText(int row) const;

    SmsMode m_mode;
    QList<SmsRecipient> m_recipients;
    QMenu* m_popup = nullptr;
};
