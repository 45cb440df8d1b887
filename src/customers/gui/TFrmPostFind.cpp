/*
 * A dialog that lists the postal code rows of a town and hands back the one the user picks as a
 * map from field name to value. The constructor fills a ResultModel through ZipcodeBook::findTown
 * with the fields of `columns`, captions the model's columns from the same table and makes the
 * first row current when there is one. The grid's key handler, a double click and "선택" all lead to
 * chooseCurrent, which copies the current row into m_chosen and accepts. The caller reads chosen()
 * after exec and can use hasRows to tell an empty result.
 */
#include "TFrmPostFind.h"

#include "customers/ZipcodeBook.h"
#include "data/ResultModel.h"
#include "data/TDm.h"
#include "data/gui/GridKeys.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

namespace {
struct Column
{
    const char* field;
    const char* caption;
};
// The constructor captions model column i with entry i, so the order of this table is taken as the
// model's column order.
const Column columns[]
    = {{"Zipcode", "우편번호"}, {"Sido", "시도"},  {"Gugun", "시군구"},    {"Dong", "읍면동"}, {"Ri", "리"},
       {"iland", "도서"},       {"Bunji", "번지"}, {"abulk", "대량발송처"}};
} // namespace

TFrmPostFind::TFrmPostFind(TDm& dm, const QString& town, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("우편번호 찾기(선택 후 엔터를 누르세요)"));
    QStringList fields;
    for (const Column& c : columns)
        fields << QLatin1String(c.field);
    m_model = new ResultModel(this);
    // An unreadable book shows as an empty list, as a town with no area does.
    ZipcodeBook(dm.database()).findTown(*m_model, town, fields);
    for (int i = 0; i < int(std::size(columns)); ++i)
        m_model->setHeaderData(i, Qt::Horizontal, QString::fromUtf8(columns[i].caption));

    m_grid = new QTableView(this);
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // Only the second of the five grid-key handlers is set, to chooseCurrent; the other four stay
    // empty.
    GridKeys::install(m_grid, {{}, [this] { chooseCurrent(); }, {}, {}, {}});
    // A current row set here lets the user choose without clicking first; with no rows nothing is
    // made current, so chooseCurrent finds no valid index and the dialog stays open.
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
    // Each field of `columns` is read by name from the current row, so chosen() holds keys such as
    // "Zipcode" and "Dong" even if the model orders its columns differently.
    for (const Column& c : columns)
        m_chosen.insert(QLatin1String(c.field), m_model->value(current.row(), QLatin1String(c.field)));
    accept();
}
