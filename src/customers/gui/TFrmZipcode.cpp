#include "TFrmZipcode.h"

#include "TFrmZipcodeInput.h"
#include "common/gui/ButtonRow.h"
#include "common/gui/Dialogs.h"
#include "data/CatalogueQueryModel.h"
#include "data/gui/DataGrid.h"
#include "data/gui/GridKeys.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString deleteQuestion = QStringLiteral("선택된 우편번호가 삭제됩니다.\n\n우편번호를 삭제할까요?");

// The book with the captions of this screen: the catalogue heads only some of
// its fields, and the grid shows only headed ones (every field but the counter).
const TableDef& captionedTable()
{
    static const TableDef table = [] {
        const QHash<QString, QString> captions{
            {QStringLiteral("Zipcode"), QStringLiteral("우편번호")},
            {QStringLiteral("Sido"), QStringLiteral("시도")},
            {QStringLiteral("Gugun"), QStringLiteral("시군구")},
            {QStringLiteral("Dong"), QStringLiteral("읍면동")},
            {QStringLiteral("Ri"), QStringLiteral("리")},
            {QStringLiteral("iland"), QStringLiteral("도서")},
            {QStringLiteral("Bunji"), QStringLiteral("번지")},
            {QStringLiteral("abulk"), QStringLiteral("대량")},
        };
        TableDef captioned = ZipcodeBook::table();
        for (FieldDef& field : captioned.fields)
            field.caption = captions.value(field.name);
        return captioned;
    }();
    return table;
}

} // namespace

TFrmZipcode::TFrmZipcode(QSqlDatabase db, QWidget* parent)
    : QDialog(parent)
    , m_book(db)
{
    setWindowTitle(QStringLiteral("우편번호 "));
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(newButton(QStringLiteral("추가"), "btnInput", &TFrmZipcode::btnInputClick));
    buttons->addWidget(newButton(QStringLiteral("수정"), "btnEdit", &TFrmZipcode::btnEditClick));
    buttons->addWidget(newButton(QStringLiteral("삭제"), "btnDelete", &TFrmZipcode::btnDeleteClick));
    buttons->addWidget(newButton(QStringLiteral("검색"), "btnFind", &TFrmZipcode::btnFindClick));
    buttons->addWidget(newButton(QStringLiteral("닫기"), "btnQuit", nullptr));
    buttons->addStretch();
    layout->addLayout(buttons);

    m_model = new CatalogueQueryModel(captionedTable(), db, this);
    if (!m_model->refresh())
        showError(m_model->lastErrorText());
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("gridZipcode"));
    m_grid->setCatalogueModel(m_model);
    // Eight short texts side by side, the last one taking the rest.
    m_grid->horizontalHeader()->setDefaultSectionSize(88);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    GridKeys::install(m_grid,
                      {[this] { btnInputClick(); }, [this] { btnEditClick(); }, [this] { btnDeleteClick(); },
                       [this] { btnFindClick(); }, [this] { reject(); }});
    layout->addWidget(m_grid);
    makeCurrent(0);
    m_grid->setFocus();
    resize(820, 480);
}

QPushButton* TFrmZipcode::newButton(const QString& text, const char* objectName,
                                    void (TFrmZipcode::*handler)())
{
    // Enter belongs to the grid (edit), never to a default button.
    QPushButton* button = ButtonRow::plainButton(text, this, QLatin1String(objectName));
    if (handler)
        connect(button, &QPushButton::clicked, this, handler);
    else
        connect(button, &QPushButton::clicked, this, &QDialog::reject);
    return button;
}

bool TFrmZipcode::hasCurrentRow() const
{
    return m_model->rowCount() > 0 && m_grid->currentIndex().isValid();
}

qint64 TFrmZipcode::currentNum() const
{
    return m_model->keyAt(m_grid->currentIndex().row());
}

void TFrmZipcode::btnInputClick()
{
    TFrmZipcodeInput input({}, this);
    if (input.exec() != QDialog::Accepted)
        return;
    const Result<qint64> num = m_book.add(input.values());
    if (!num) {
        showError(num.error());
        return;
    }
    reload(*num, -1);
}

void TFrmZipcode::btnEditClick()
{
    if (!hasCurrentRow())
        return;
    const qint64 num = currentNum();
    const Result<QVariantMap> row = m_book.row(num);
    if (!row) {
        showError(row.error());
        return;
    }
    TFrmZipcodeInput input(*row, this);
    if (input.exec() != QDialog::Accepted)
        return;
    const Status changed = m_book.change(num, input.values());
    if (!changed)
        showError(changed.error());
    reload(num, m_grid->currentIndex().row());
}

void TFrmZipcode::btnDeleteClick()
{
    if (!hasCurrentRow())
        return;
    if (!Dialogs::instance().askYesNo(this, deleteQuestion))
        return;
    const int row = m_grid->currentIndex().row();
    const Status removed = m_book.remove(currentNum());
    if (!removed)
        showError(removed.error());
    reload(0, row);
}

void TFrmZipcode::btnFindClick()
{
    const std::optional<QString> text = Dialogs::instance().inputText(this, QStringLiteral("우편번호 찾기"),
                                                                      QStringLiteral("읍면동을 입력하세요"));
    if (!text)
        return;
    m_model->setOrderIndex(ZipcodeBook::dongIndex());
    const Result<std::optional<qint64>> found = m_book.nearestDong(*text);
    if (!found)
        showError(found.error());
    reload(found && found->has_value() ? **found : 0, 0);
}

void TFrmZipcode::reload(qint64 num, int fallbackRow)
{
    if (!m_model->refresh())
        showError(m_model->lastErrorText());
    m_grid->setFocus();
    const int rows = m_model->rowCount();
    int target = num != 0 ? m_model->rowOfKey(num) : -1;
    if (target < 0)
        target = fallbackRow >= 0 ? qMin(fallbackRow, rows - 1) : rows - 1;
    makeCurrent(target);
}

void TFrmZipcode::makeCurrent(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    // The counter column is hidden; the cursor stays in a shown one.
    int column = m_grid->currentIndex().column();
    if (column < 0 || m_grid->isColumnHidden(column))
        column = m_model->columnOf(QStringLiteral("Zipcode"));
    m_grid->setCurrentIndex(m_model->index(row, column));
}

void TFrmZipcode::showError(const QString& text)
{
    Dialogs::instance().error(this, text);
}
