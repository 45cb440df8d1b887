/*
 * Lists the account titles from the Gaejung catalogue model, sorted by the iGaejungCode index,
 * with the grid layout kept under GAEJUNG. Insert, edit and delete each go through AccountTitles
 * on the database and open TFrmGaejungInput where needed. Each then calls reload to choose the row
 * to show. m_titles is kept so that rowCount and rowOfKey are read straight from the model.
 */
#include "TFrmGaejung.h"

#include "TFrmGaejungInput.h"
#include "common/gui/Dialogs.h"
#include "data/TDm.h"
#include "data/gui/DataGrid.h"
#include "office/AccountTitles.h"

TFrmGaejung::TFrmGaejung(TDm& dm, const QString& programFolder, QWidget* parent)
    : ListWindow(QStringLiteral("계정"), programFolder, parent)
    , m_dm(dm)
    , m_titles(dm.model(QStringLiteral("Gaejung")))
{
    addTools({
        {QStringLiteral("추가"), QStringLiteral("계정을 추가합니다.\r\n단축키 : INSERT"),
         QStringLiteral("btnInsert"), [this] { btnInsertClick(); }},
        {QStringLiteral("수정"), QStringLiteral("선택한 계정을 수정합니다.\r\n단축키 : ENTER"),
         QStringLiteral("btnEdit"), [this] { btnEditClick(); }},
        {QStringLiteral("삭제"), QStringLiteral("선택한 계정을 삭제합니다.\r\n단축키 : DELETE"),
         QStringLiteral("btnDelete"), [this] { btnDeleteClick(); }},
        {QStringLiteral("닫기"),
         QStringLiteral("화면을 닫습니다.\r\n단축키 : ESC"),
         QStringLiteral("btnClose"),
         {}},
    });
    // The order index is set before the first refresh, so the rows arrive already in code order.
    m_titles->setOrderIndex(QStringLiteral("iGaejungCode"));
    m_titles->refresh();
    grid()->setObjectName(QStringLiteral("gridGaejung"));
    setGridModel(m_titles, m_titles->table().fieldNames(), QStringLiteral("GAEJUNG"),
                 {[this] { btnInsertClick(); },
                  [this] { btnEditClick(); },
                  [this] { btnDeleteClick(); },
                  {},
                  [this] { reject(); }});
    // The first row is current when the window opens.
    selectRow(0, 0);
    resize(480, 420);
}

void TFrmGaejung::btnInsertClick()
{
    // A failed new title gives a warning, not an error, and no dialog opens.
    const Result<AccountTitle> title = AccountTitles(m_dm.database()).newTitle();
    if (!title) {
        Dialogs::instance().warn(this, title.error());
        return;
    }
    TFrmGaejungInput input(m_dm, *title, this);
    if (input.exec() == QDialog::Accepted)
        reload(input.title().No, -1);
    grid()->setFocus();
}

void TFrmGaejung::btnEditClick()
{
    if (m_titles->rowCount() == 0)
        return;
    const qint64 no = grid()->currentValue(QStringLiteral("No")).toLongLong();
    const Result<std::optional<AccountTitle>> title = AccountTitles(m_dm.database()).find(no);
    // A failed lookup, or a No that matches no title, returns without a message.
    if (!title || !title->has_value())
        return;
    TFrmGaejungInput input(m_dm, **title, this);
    if (input.exec() == QDialog::Accepted)
        reload(no, grid()->currentIndex().row());
    grid()->setFocus();
}

void TFrmGaejung::btnDeleteClick()
{
    if (m_titles->rowCount() == 0)
        return;
    if (!Dialogs::instance().askYesNo(this, QStringLiteral("계정코드를 삭제하시겠습니까?")))
        return;
    const int row = grid()->currentIndex().row();
    const Status removed
        = AccountTitles(m_dm.database()).remove(grid()->currentValue(QStringLiteral("No")).toLongLong());
    if (!removed)
        Dialogs::instance().error(this, removed.error());
    // No 0 means there is no key to look up, so the old row position is selected.
    reload(0, row);
}

void TFrmGaejung::reload(qint64 no, int fallbackRow)
{
    // For example, after an add into 5 rows with a key that is not found, the row is 5 - 1 = 4.
    // After a delete with fallbackRow 2, the row is 2.
    selectRow(no != 0 ? m_titles->rowOfKey(no) : -1,
              fallbackRow >= 0 ? fallbackRow : m_titles->rowCount() - 1);
}
