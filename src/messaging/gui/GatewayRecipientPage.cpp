/*
 * Builds the recipients tab of the gateway screen: a ticked grid filled from GatewayRecipient rows
 * and read back into the same struct, buttons that tick or untick every row, a choice of which
 * number to prefer, and a total label. Grid columns are fixed by position, so the header order in
 * the constructor, the order passed to addRecipient and the indices read in recipients() must stay
 * in step. The read button is exposed for the owner to connect; the page does not load rows
 * itself.
 */
#include "GatewayRecipientPage.h"

#include "MessagingWidgets.h"
#include "TickedRecipientGrid.h"
#include "common/gui/ButtonRow.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

GatewayRecipientPage::GatewayRecipientPage(QWidget* parent)
    : QWidget(parent)
{
    m_read = ButtonRow::plainButton(QStringLiteral("발송 명단 읽기"), this, QStringLiteral("btnRead"));
    m_all = ButtonRow::plainButton(QStringLiteral("모두 선택"), this, QStringLiteral("btnAll"));
    m_none = ButtonRow::plainButton(QStringLiteral("선택 해제"), this, QStringLiteral("btnNone"));
    m_prefer = new QComboBox(this);
    m_prefer->setObjectName(QStringLiteral("cmbPrefer"));
    // Index 0 must stay "전화번호", because prefersLandline() tests the index, not the text.
    m_prefer->addItems({QStringLiteral("전화번호"), QStringLiteral("이동전화")});
    m_total = new QLabel(QStringLiteral("0"), this);
    m_total->setObjectName(QStringLiteral("DspTotalSu"));
    m_grid = new TickedRecipientGrid({QStringLiteral("순번"), QStringLiteral("선택"), QStringLiteral("성명"),
                                      QStringLiteral("이동전화"), QStringLiteral("전화번호")},
                                     this);
    m_grid->setObjectName(QStringLiteral("gridList"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setTabKeyNavigation(false);
    // Ticking all or none changes only the ticks; the total label keeps the count of rows that
    // were set.
    connect(m_all, &QPushButton::clicked, this, [this] { m_grid->tickAll(true); });
    connect(m_none, &QPushButton::clicked, this, [this] { m_grid->tickAll(false); });

    auto* top = new QHBoxLayout;
    top->addWidget(m_read);
    top->addWidget(m_all);
    top->addWidget(m_none);
    top->addStretch();
    top->addWidget(new QLabel(QStringLiteral("기본 발송 정보"), this));
    top->addWidget(m_prefer);
    top->addWidget(new QLabel(QStringLiteral("인원 :"), this));
    top->addWidget(m_total);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
}

void GatewayRecipientPage::setRecipients(const QList<GatewayRecipient>& rows)
{
    // Clears the previous rows first, so each call replaces the list rather than adding to it.
    m_grid->setRowCount(0);
    for (const GatewayRecipient& r : rows)
        m_grid->addRecipient(r.num, r.ticked, {r.name, r.mobile, r.landline});
    // The total counts every row given, ticked or not.
    showTotal(int(rows.size()));
}

QList<GatewayRecipient> GatewayRecipientPage::recipients() const
{
    QList<GatewayRecipient> rows;
    // Columns read back: 0 is the number (a non-numeric cell gives 0 through toInt), 2 the name, 3
    // the mobile and 4 the landline; the tick comes from isTicked.
    for (int row = 0; row < m_grid->rowCount(); ++row)
        rows.append({m_grid->item(row, 0)->text().toInt(), m_grid->isTicked(row),
                     m_grid->item(row, 2)->text(), m_grid->item(row, 3)->text(),
                     m_grid->item(row, 4)->text()});
    return rows;
}

bool GatewayRecipientPage::prefersLandline() const
{
    return m_prefer->currentIndex() == 0;
}

void GatewayRecipientPage::showTotal(int count)
{
    m_total->setText(MessagingWidgets::grouped(count));
}

QString GatewayRecipientPage::totalText() const
{
    return m_total->text();
}

QList<QWidget*> GatewayRecipientPage::focusOrder() const
{
    // Read button first and the grid last, matching the layout from left to right and top to
    // bottom.
    return {m_read, m_all, m_none, m_prefer, m_grid};
}
