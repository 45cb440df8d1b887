#include "TFrmPostFind.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>

namespace {
struct Column
{
    const char* field;
    const char* caption;
};
const Column columns[]
    = {{"Zipcode", "우편번호"}, {"Sido", "시도"},  {"Gugun", "시군구"},    {"Dong", "읍면동"}, {"Ri", "리"},
       {"iland", "도서"},       {"Bunji", "번지"}, {"abulk", "대량발송처"}};
} // namespace

TFrmPostFind::TFrmPostFind(QSqlDatabase db, const QString& town, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("우편번호 찾기(선택 후 엔터를 누르세요)"));
    QStringList fields;
    for (const Column& c : columns)
        fields << QStringLiteral("\"%1\"").arg(QLatin1String(c.field));
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT %1 FROM \"Zipcode\" WHERE \"Dong\" LIKE ? ORDER BY \"Num\"")
                      .arg(fields.join(QLatin1String(", "))));
    query.addBindValue(QLatin1Char('%') + town + QLatin1Char('%'));
    query.exec();
    m_model = new QSqlQueryModel(this);
    m_model->setQuery(std::move(query));
    while (m_model->canFetchMore())
        m_model->fetchMore();
    for (int i = 0; i < int(std::size(columns)); ++i)
        m_model->setHeaderData(i, Qt::Horizontal, QString::fromUtf8(columns[i].caption));

    m_grid = new QTableView(this);
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->installEventFilter(this);
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
    connect(m_grid, &QTableView::doubleClicked, this, &TFrmPostFind::chooseCurrent);

    auto* choose = new QPushButton(QStringLiteral("선택"), this);
    auto* cancel = new QPushButton(QStringLiteral("취소"), this);
    connect(choose, &QPushButton::clicked, this, &TFrmPostFind::chooseCurrent);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(choose);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);
    resize(760, 420);
}

bool TFrmPostFind::hasRows() const
{
    return m_model->rowCount() > 0;
}

void TFrmPostFind::chooseCurrent()
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid())
        return;
    const QSqlRecord record = m_model->record(current.row());
    for (const Column& c : columns)
        m_chosen.insert(QLatin1String(c.field), record.value(QLatin1String(c.field)));
    accept();
}

bool TFrmPostFind::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            chooseCurrent();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
