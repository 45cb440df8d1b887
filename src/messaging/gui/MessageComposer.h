#pragma once

#include <QGroupBox>
#include <functional>

class MessageCollectionPanel;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class SymbolPalette;
class TDm;

// "메세지": a text message of at most 90 bytes with its byte count, and a
// foldable panel of symbols and saved messages (F2 and F3 of the window
// unfold it on either). The symbol palette's first row may stand for
// placeholders that the owner names.
class MessageComposer : public QGroupBox
{
    Q_OBJECT

public:
    // `placeholder(column)`: the text a cell of the first row puts in;
    // empty puts nothing.
    MessageComposer(TDm& dm, std::function<QString(int column)> placeholder, QWidget* parent);

    // Adds F2 and F3 to `window`.
    void addPanelKeys(QWidget* window);
    void insertCell(int row, int column, const QString& text);
    void togglePanel();

    QPlainTextEdit* edit() const { return m_edit; }
    QLabel* lengthLabel() const { return m_length; }
    QPushButton* foldButton() const { return m_fold; }
    SymbolPalette* palette() const { return m_palette; }
    MessageCollectionPanel* collection() const { return m_collection; }

private:
    std::function<QString(int)> m_placeholder;
    QPlainTextEdit* m_edit = nullptr;
    QLabel* m_length = nullptr;
    QTabWidget* m_tabs = nullptr;
    QPushButton* m_fold = nullptr;
    SymbolPalette* m_palette = nullptr;
    MessageCollectionPanel* m_collection = nullptr;
};
