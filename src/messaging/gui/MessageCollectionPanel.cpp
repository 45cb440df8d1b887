/*
 * Shows and edits the saved messages of the theme picked in the combo box, with one
 * MessageCollection query per action against dm's database. Each change of theme, each save and
 * each delete ends in reload, which rebuilds the table from the database and keeps the cursor row
 * where it can. The list's key presses pass through eventFilter first. Enter and double click hand
 * a message's text out through messageChosen, which fillIn wires to a text field's setPlainText.
 * The owner supplies the text to store through the currentMessage callback.
 */
#include "MessageCollectionPanel.h"

#include "common/gui/ButtonRow.h"
#include "common/gui/DialogKeys.h"
#include "common/gui/Dialogs.h"
#include "data/TDm.h"
#include "messaging/MessageCollection.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString errorTitle = QStringLiteral("에러 발생!");

} // namespace

MessageCollectionPanel::MessageCollectionPanel(TDm& dm, std::function<QString()> currentMessage,
                                               const QString& saveText, const QString& deleteText,
                                               QWidget* parent)
    : QWidget(parent)
    , m_dm(dm)
    , m_currentMessage(std::move(currentMessage))
{
    m_cmbTheme = new QComboBox(this);
    m_cmbTheme->setObjectName(QStringLiteral("cmbTheme"));
    // The themes are added before currentIndexChanged is connected, so filling the box does not
    // reload; the explicit reload at the end loads the first theme once. The combo's index is the
    // theme number passed to list and save.
    m_cmbTheme->addItems(MessageCollection::themes());
    m_list = new QTableWidget(0, 2, this);
    m_list->setObjectName(QStringLiteral("lstMessages"));
    m_list->setHorizontalHeaderLabels({QStringLiteral("NO"), QStringLiteral("내용")});
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->verticalHeader()->hide();
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table instead of walking its cells.
    m_list->setTabKeyNavigation(false);
    // Lets eventFilter see the list's keys before the table handles them.
    m_list->installEventFilter(this);
    m_btnSave = ButtonRow::plainButton(saveText, this, QStringLiteral("btnSaveMessage"));
    m_btnDelete = ButtonRow::plainButton(deleteText, this, QStringLiteral("btnDeleteMessage"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_cmbTheme, 1);
    buttons->addWidget(m_btnSave);
    buttons->addWidget(m_btnDelete);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(m_list);

    connect(m_cmbTheme, &QComboBox::currentIndexChanged, this, &MessageCollectionPanel::reload);
    connect(m_btnSave, &QPushButton::clicked, this, &MessageCollectionPanel::btnSaveClick);
    connect(m_btnDelete, &QPushButton::clicked, this, &MessageCollectionPanel::btnDeleteClick);
    connect(m_list, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (const QTableWidgetItem* text = m_list->item(row, 1))
            emit messageChosen(text->text());
    });
    reload();
}

void MessageCollectionPanel::reload()
{
    // After a deletion the cursor stays in place, on the next message.
    const int previousRow = m_list->currentRow();
    // The table is emptied before the query, so a failed query leaves it empty rather than showing
    // the previous theme's rows.
    m_list->setRowCount(0);
    const auto messages = MessageCollection(m_dm.database()).list(m_cmbTheme->currentIndex());
    if (!messages) {
        Dialogs::instance().error(this, messages.error(), errorTitle);
        return;
    }
    m_list->setRowCount(int(messages->size()));
    for (int row = 0; row < messages->size(); ++row) {
        auto* num = new QTableWidgetItem(QString::number(messages->at(row).num));
        // The number is also kept as data, so btnDeleteClick reads it as a number rather than
        // parsing the cell text.
        num->setData(Qt::UserRole, messages->at(row).num);
        m_list->setItem(row, 0, num);
        m_list->setItem(row, 1, new QTableWidgetItem(messages->at(row).text));
    }
    // Clamped to the last row: deleting row 4 of five leaves four rows, so the cursor goes to row
    // 3.
    if (previousRow >= 0 && m_list->rowCount() > 0)
        m_list->setCurrentCell(qMin(previousRow, m_list->rowCount() - 1), 1);
}

void MessageCollectionPanel::btnSaveClick()
{
    const Status saved
        = MessageCollection(m_dm.database()).save(m_cmbTheme->currentIndex(), m_currentMessage());
    if (!saved)
        Dialogs::instance().error(this, saved.error(), errorTitle);
    // Reloads even after a failed save, so the list shows what the database holds.
    reload();
}

void MessageCollectionPanel::btnDeleteClick()
{
    const int row = m_list->currentRow();
    // Nothing is deleted without a current row.
    if (row < 0)
        return;
    const Status removed
        = MessageCollection(m_dm.database()).remove(m_list->item(row, 0)->data(Qt::UserRole).toLongLong());
    if (!removed)
        Dialogs::instance().error(this, removed.error(), errorTitle);
    reload();
}

void MessageCollectionPanel::setMessageField(QWidget* field)
{
    m_messageField = field;
    DialogKeys::keepEscape(m_list);
}

void MessageCollectionPanel::fillIn(QPlainTextEdit* field)
{
    setMessageField(field);
    connect(this, &MessageCollectionPanel::messageChosen, field, &QPlainTextEdit::setPlainText);
}

bool MessageCollectionPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_list || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Returning false lets the table handle Enter as usual when no row is current.
        if (m_list->currentRow() < 0)
            return false;
        emit messageChosen(m_list->item(m_list->currentRow(), 1)->text());
        if (m_messageField)
            m_messageField->setFocus(Qt::OtherFocusReason);
        return true;
    case Qt::Key_Delete:
        btnDeleteClick();
        return true;
    case Qt::Key_Escape:
        if (!m_messageField)
            return false;
        m_messageField->setFocus(Qt::OtherFocusReason);
        return true;
    default:
        return false;
    }
}
