/*
 * A list window over the whole postal code book. A CatalogueQueryModel reads the rows for the
 * grid, while the ZipcodeBook m_book does each add, change, delete and district search. Every tool
 * button and the matching grid key call the same btn*Click method. After a write the method calls
 * reload, which reads the model again and makes a row current by its counter or else by position.
 * TFrmZipcodeInput edits the fields of one row and the book stores them. Errors go to the user
 * through showError; after a failed change or delete the grid is still reloaded.
 */
#include "TFrmZipcode.h"

#include "TFrmZipcodeInput.h"
#include "common/gui/Dialogs.h"
#include "data/CatalogueQueryModel.h"
#include "data/TDm.h"
#include "data/gui/DataGrid.h"

#include <QHeaderView>

namespace {

const QString deleteQuestion = QStringLiteral("선택된 우편번호가 삭제됩니다.\n\n우편번호를 삭제할까요?");

// The book with the captions of this screen: the catalogue heads only some of
// its fields, and the grid shows only headed ones (every field but the counter).
const TableDef& captionedTable()
{
    // Built once and kept for the program's whole run, because the model keeps only a reference to
    // its TableDef (m_table is a const reference), so a temporary table would leave that reference
    // dangling.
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

TFrmZipcode::TFrmZipcode(TDm& dm, QWidget* parent)
    : ListWindow(QStringLiteral("우편번호 "), QString(), parent)
    , m_book(dm.database())
{
    addTools({{QStringLiteral("추가"), QString(), QStringLiteral("btnInput"), [this] { btnInputClick(); }},
              {QStringLiteral("수정"), QString(), QStringLiteral("btnEdit"), [this] { btnEditClick(); }},
              {QStringLiteral("삭제"), QString(), QStringLiteral("btnDelete"), [this] { btnDeleteClick(); }},
              {QStringLiteral("검색"), QString(), QStringLiteral("btnFind"), [this] { btnFindClick(); }},
              {QStringLiteral("닫기"), QString(), QStringLiteral("btnQuit"), {}}});
    // A failed first read leaves an empty grid and only shows the error; the window still opens.
    m_model = new CatalogueQueryModel(captionedTable(), dm.database(), this);
    if (!m_model->refresh())
        showError(m_model->lastErrorText());
    grid()->setObjectName(QStringLiteral("gridZipcode"));
    // The five key handlers are the same methods as the tool buttons, with reject for the last, so
    // a key and its button always do the same thing.
    setGridModel(m_model, {}, {},
                 {[this] { btnInputClick(); }, [this] { btnEditClick(); }, [this] { btnDeleteClick(); },
                  [this] { btnFindClick(); }, [this] { reject(); }});
    // Eight short texts side by side, the last one taking the rest.
    grid()->horizontalHeader()->setDefaultSectionSize(88);
    selectRow(0, 0);
    resize(820, 480);
}

bool TFrmZipcode::hasCurrentRow() const
{
    // Both checks are needed: an empty book has no rows, and a filled one may still have no
    // current index. Without them currentNum would call keyAt(-1) and get -1.
    return m_model->rowCount() > 0 && grid()->currentIndex().isValid();
}

qint64 TFrmZipcode::currentNum() const
{
    return m_model->keyAt(grid()->currentIndex().row());
}

void TFrmZipcode::btnInputClick()
{
    TFrmZipcodeInput input({}, this);
    if (input.exec() != QDialog::Accepted)
        return;
    // add returns the counter of the new row, which reload uses to make that row current.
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
    // The dialog starts from the row as the book holds it now, read by its counter, and not from
    // the grid's cached values.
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
    // The grid is reloaded even when the change failed, so it shows what the table holds; the
    // counter keeps the edited row current, with its old position as the fallback.
    reload(num, grid()->currentIndex().row());
}

void TFrmZipcode::btnDeleteClick()
{
    if (!hasCurrentRow())
        return;
    if (!Dialogs::instance().askYesNo(this, deleteQuestion))
        return;
    // The position is taken before the removal, so that after reload the selection falls back to
    // the same place in the list.
    const int row = grid()->currentIndex().row();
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
    // setOrderIndex only records the index. The reload below reads the rows again in district
    // order, so the found row sits among its neighbours by district.
    m_model->setOrderIndex(ZipcodeBook::dongIndex());
    const Result<std::optional<qint64>> found = m_book.nearestDong(*text);
    if (!found)
        showError(found.error());
    // Without a found counter, whether there was no match or the search failed, reload gets 0 and
    // position 0, so the top row is the fallback.
    reload(found && found->has_value() ? **found : 0, 0);
}

void TFrmZipcode::reload(qint64 num, int fallbackRow)
{
    if (!m_model->refresh())
        showError(m_model->lastErrorText());
    grid()->setFocus();
    selectKey(num, fallbackRow);
}

void TFrmZipcode::showError(const QString& text)
{
    Dialogs::instance().error(this, text);
}
