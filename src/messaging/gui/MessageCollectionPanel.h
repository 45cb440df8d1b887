#pragma once

#include <QWidget>
#include <functional>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class TDm;

// The saved messages (table Emoticon) by theme: a theme list, the theme's
// messages, storing the current message and deleting the listed one. A
// double click or Enter on a message hands its text over; Delete deletes
// it. With a message field given, Enter (after handing over) and Esc in the
// list send the focus back to that field.
class MessageCollectionPanel : public QWidget
{
    Q_OBJECT

public:
    // `currentMessage` gives the text "저장" stores.
    MessageCollectionPanel(TDm& dm, std::function<QString()> currentMessage, const QString& saveText,
                           const QString& deleteText, QWidget* parent = nullptr);

    QComboBox* themeBox() const { return m_cmbTheme; }
    QTableWidget* list() const { return m_list; }
    QPushButton* saveButton() const { return m_btnSave; }
    QPushButton* deleteButton() const { return m_btnDelete; }
    void btnSaveClick();
    void btnDeleteClick();
    void reload();
    void setMessageField(QWidget* field);
    // The message field a chosen message replaces the text of (and the
    // field the focus goes back to).
    void fillIn(QPlainTextEdit* field);

signals:
    void messageChosen(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TDm& m_dm;
    std::function<QString()> m_currentMessage;
    QWidget* m_messageField = nullptr;
    QComboBox* m_cmbTheme = nullptr;
    QTableWidget* m_list = nullptr;
    QPushButton* m_btnSave = nullptr;
    QPushButton* m_btnDelete = nullptr;
};
