/*
 * A fixed table of text cells, built from the given rows, from which the user picks one. Each
 * choice is reported through the chosen signal: by a click, or by Space or Enter on the current
 * cell. setMessageField names a widget that Enter (after choosing) and Esc hand the focus back to.
 * The two static functions supply the cell sets for the two screens.
 */
#include "SymbolPalette.h"

#include "common/gui/DialogKeys.h"

#include <QHeaderView>
#include <QKeyEvent>

SymbolPalette::SymbolPalette(const QList<QStringList>& rows, QWidget* parent)
    : QTableWidget(parent)
{
    // The widest row sets the column count; for example, gatewayCells has rows of 5 and a last row
    // of 4, giving 5 columns and one cell with no item.
    int columns = 0;
    for (const QStringList& row : rows)
        columns = qMax(columns, int(row.size()));
    setRowCount(int(rows.size()));
    setColumnCount(columns);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c) {
            auto* item = new QTableWidgetItem(rows.at(r).at(c));
            item->setTextAlignment(Qt::AlignCenter);
            // Not editable, only selectable, so a cell's text cannot be changed from the palette.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            setItem(r, c, item);
        }
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    verticalHeader()->setDefaultSectionSize(22);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With Tab navigation off, Tab moves the focus out of the table instead of stepping through
    // its cells.
    setTabKeyNavigation(false); // Tab leaves the palette
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int column) {
        // Cells past the end of a shorter row have no item, so a click there reports nothing.
        if (const QTableWidgetItem* cell = item(row, column))
            emit chosen(row, column, cell->text());
    });
}

void SymbolPalette::setMessageField(QWidget* field)
{
    m_messageField = field;
    // keepEscape is applied only when a message field is set, the one case in which keyPressEvent
    // handles Esc itself.
    DialogKeys::keepEscape(this);
}

void SymbolPalette::chooseCurrent()
{
    // With no current cell nothing is reported.
    if (const QTableWidgetItem* cell = currentItem())
        emit chosen(cell->row(), cell->column(), cell->text());
}

void SymbolPalette::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
        // Space keeps the focus here, so several cells can be chosen in a row.
        chooseCurrent();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        chooseCurrent();
        if (m_messageField)
            m_messageField->setFocus(Qt::OtherFocusReason);
        return;
    case Qt::Key_Escape:
        if (m_messageField) {
            m_messageField->setFocus(Qt::OtherFocusReason);
            return;
        }
        break;
    default:
        break;
    }
    // Arrows and every other key, and Esc with no message field, get the table's usual handling.
    QTableWidget::keyPressEvent(event);
}

QList<QStringList> SymbolPalette::messageCells()
{
    return {
        QStringList{"성명", "생일", "기념", "예약", "『", "』", "※", "☆", "★", "→", "←"},
        QStringList{"◁", "◀", "▷", "▶", "♡", "♥", "♧", "◈", "▣", "♨", "☏"},
        QStringList{"☎", "☜", "☞", "↑", "↓", "↔", "ㅠ.ㅠ", "♡.♡", "⊙.⊙", "★.★", "@_@"},
        QStringList{"Θ_Θ", "q.p", "☞_☜", "~o~", "(g_g)", "T.T", "^____^", "^_~♥", "*♥o♥*", "(o).(o)", "`_`"},
        QStringList{"(*^▽^*)", "(^*^)kiss", "(( > < ))", "(-.-)Zz", "(!_!)", "@[_]~~", "＼(`0`ㆀ)", "@_O",
                    "┏(` `)┛", "@)-)-", "(*^ㅡ^*)"},
    };
}

QList<QStringList> SymbolPalette::gatewayCells()
{
    return {
        QStringList{"*^^*", "♡.♡", "@_@", "☞_☜", "ㅠ.ㅠ"},
        QStringList{"↖(^-^)↗", "*♥o♥*", "Θ_Θ", "(( > < ))", "q.p"},
        QStringList{"(*^ㅡ^*)", "(⌒.^)^ε^)", "~o~", "⊙.⊙", "T.T"},
        QStringList{"^____^", "^_~♥", "(g_g)", "(o).(o)", "`_`"},
        QStringList{"(*^▽^*)", "(^*^)kiss", "(-.-)Zz", "★.★", "(!_!)"},
        QStringList{"@[_]~~", "＼(`0`ㆀ)", "@_O", "┏(` `)┛", "@)-)-"},
        QStringList{"『", "』", "※", "☆", "★"},
        QStringList{"→", "←", "↑", "↓", "↔"},
        QStringList{"◁", "◀", "▷", "▶", "♡"},
        QStringList{"♥", "♧", "◈", "▣", "♨"},
        QStringList{"☏", "☎", "☜", "☞"},
    };
}
