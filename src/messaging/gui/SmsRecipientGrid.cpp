/*
 * Shows the recipients of the bulk message screen in a tickable table whose columns depend on the
 * mode. setRecipients keeps the list and fills one row per recipient in the same order, so a row
 * number is also an index into the stored list. recipients reads the ticks back into a copy, and
 * setResult writes a send result into both the list and the table. A context menu ticks, unticks
 * or inverts all rows and saves the table as text.
 */
#include "SmsRecipientGrid.h"

#include "common/UserFiles.h"
#include "common/gui/Dialogs.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QSaveFile>

namespace {

QStringList headings(SmsMode mode)
{
    // The two untitled columns hold the second and third parts of the phone number, after hp1
    // under the phone heading.
    QStringList headings = {QStringLiteral("순번"),
                            QStringLiteral("선택"),
                            QStringLiteral("성명"),
                            QStringLiteral("전화 번호"),
                            QString(),
                            QString()};
    if (mode == SmsMode::Customers)
        headings << QStringLiteral("생일") << QStringLiteral("기념일") << QStringLiteral("결과");
    else
        headings << QStringLiteral("예약일") << QStringLiteral("결과");
    return headings;
}

} // namespace

SmsRecipientGrid::SmsRecipientGrid(SmsMode mode, QWidget* parent)
    : TickedRecipientGrid(headings(mode), parent)
    , m_mode(mode)
{
    setTabKeyNavigation(false); // Tab goes on to the page buttons
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    m_popup = new QMenu(this);
    m_popup->addAction(QStringLiteral("전체 선택"), this, [this] { tickAll(true); });
    m_popup->addAction(QStringLiteral("전체 해제"), this, [this] { tickAll(false); });
    m_popup->addAction(QStringLiteral("선택 반전"), this, &SmsRecipientGrid::invertTicks);
    m_popup->addSeparator();
    m_popup->addAction(QStringLiteral("명단 저장"), this, &SmsRecipientGrid::saveList);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_popup->popup(viewport()->mapToGlobal(at)); });
}

void SmsRecipientGrid::setRecipients(const QList<SmsRecipient>& recipients)
{
    m_recipients = recipients;
    setRowCount(0);
    for (const SmsRecipient& r : recipients) {
        // Cells follow the headings after the number and tick columns; only customers have a
        // second day.
        QStringList cells = {r.name, r.hp1, r.hp2, r.hp3, r.day1};
        if (m_mode == SmsMode::Customers)
            cells << r.day2;
        addRecipient(r.num, r.ticked, cells << r.result);
    }
}

QList<SmsRecipient> SmsRecipientGrid::recipients() const
{
    QList<SmsRecipient> current = m_recipients;
    // Only the tick state is read from the table; the other fields come from the stored list.
    for (int row = 0; row < current.size(); ++row)
        current[row].ticked = isTicked(row);
    return current;
}

void SmsRecipientGrid::setResult(int index, const QString& result, bool untick)
{
    m_recipients[index].result = result;
    item(index, resultColumn())->setText(result);
    if (untick)
        setTicked(index, false);
}

QString SmsRecipientGrid::rowText(int row) const
{
    QStringList cells;
    for (int column = 0; column < columnCount(); ++column)
        cells << (column == tickColumn ? (isTicked(row) ? QStringLiteral("V") : QString())
                                       : item(row, column)->text());
    return cells.join(QLatin1Char('\t'));
}

void SmsRecipientGrid::saveList()
{
    QString path = Dialogs::instance().chooseSaveFile(this, QStringLiteral("명단 저장"), QString(),
                                                      QStringLiteral("*.txt (*.txt)"));
    if (path.isEmpty())
        return;
    if (!path.toLower().endsWith(QLatin1String(".txt")))
        path += QLatin1String(".txt");
    // Checked before writing, so only a file this call creates is shared with the users.
    const bool isNew = !QFile::exists(path);
    QSaveFile file(path);
    QStringList lines;
    for (int row = 0; row < rowCount(); ++row)
        lines << rowText(row);
    if (!file.open(QIODevice::WriteOnly)
        || file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8()) < 0
        || !file.commit())
        Dialogs::instance().error(this, QStringLiteral("파일을 저장할 수 없습니다.\n\n") + path);
    else if (isNew)
        UserFiles::shareAsTheUsers(path);
}

void SmsRecipientGrid::keyPressEvent(QKeyEvent* event)
{
    // Space ticks or unticks the current row.
    if (event->key() == Qt::Key_Space && currentRow() >= 0) {
        setTicked(currentRow(), !isTicked(currentRow()));
        return;
    }
    QTableWidget::keyPressEvent(event);
}
