#pragma once

#include <QTableWidget>

// A grid of special characters and small pictures made of characters; a
// click, Enter or Space on a cell reports it. With a message field given,
// Enter (after reporting) and Esc send the focus back to that field, so the
// palette is used from the keyboard between typing.
class SymbolPalette : public QTableWidget
{
    Q_OBJECT

public:
    SymbolPalette(const QList<QStringList>& rows, QWidget* parent = nullptr);

    // The cells of the bulk message screen (row 0, columns 0 to 3 stand for placeholders).
    static QList<QStringList> messageCells();
    // The cells of the gateway's text message.
    static QList<QStringList> gatewayCells();

    void setMessageField(QWidget* field);

signals:
    void chosen(int row, int column, const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void chooseCurrent();

    QWidget* m_messageField = nullptr;
};
