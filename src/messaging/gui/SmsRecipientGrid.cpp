#include "SmsRecipientGrid.h"

#include "common/UserFiles.h"
#include "common/gui/Dialogs.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QSaveFile>

namespace {

QTableWidgetItem* cell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

SmsRecipientGrid::SmsRecipientGrid(SmsMode mode, QWidget* parent)
    : QTableWidget(parent)
    , m_mode(mode)
{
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
    setColumnCount(int(headings.size()));
    setHorizontalHeaderLabels(headings);
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false); // Tab goes on to the page buttons
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setStretchLastSection(true);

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
    setRowCount(int(recipients.size()));
    for (int row = 0; row < recipients.size(); ++row) {
        const SmsRecipient& r = recipients.at(row);
        setItem(row, 0, cell(QString::number(r.num)));
        auto* tick = cell(QString());
        tick->setFlags(tick->flags() | Qt::ItemIsUserCheckable);
        tick->setCheckState(r.ticked ? Qt::Checked : Qt::Unchecked);
        setItem(row, 1, tick);
        setItem(row, 2, cell(r.name));
        setItem(row, 3, cell(r.hp1));
        setItem(row, 4, cell(r.hp2));
        setItem(row, 5, cell(r.hp3));
        setItem(row, 6, cell(r.day1));
        if (m_mode == SmsMode::Customers)
            setItem(row, 7, cell(r.day2));
        setItem(row, resultColumn(), cell(r.result));
    }
}

QList<SmsRecipient> SmsRecipientGrid::recipients() const
{
    QList<SmsRecipient> current = m_recipients;
    for (int row = 0; row < current.size(); ++row)
        current[row].ticked = item(row, 1)->checkState() == Qt::Checked;
    return current;
}

void SmsRecipientGrid::setResult(int index, const QString& result, bool untick)
{
    m_recipients[index].result = result;
    item(index, resultColumn())->setText(result);
    if (untick)
        item(index, 1)->setCheckState(Qt::Unchecked);
}

void SmsRecipientGrid::tickAll(bool ticked)
{
    for (int row = 0; row < rowCount(); ++row)
        item(row, 1)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void SmsRecipientGrid::invertTicks()
{
    for (int row = 0; row < rowCount(); ++row)
        item(row, 1)->setCheckState(item(row, 1)->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

QString SmsRecipientGrid::rowText(int row) const
{
    QStringList cells;
    for (int column = 0; column < columnCount(); ++column)
        cells << (column == 1 ? (item(row, 1)->checkState() == Qt::Checked ? QStringLiteral("V") : QString())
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
        QTableWidgetItem* tick = item(currentRow(), 1);
        tick->setCheckState(tick->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        return;
    }
    QTableWidget::keyPressEvent(event);
}
