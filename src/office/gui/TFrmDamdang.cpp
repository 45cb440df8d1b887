/*
 * Lists the Damdang table in a ListWindow grid and sends its toolbar buttons and grid keys to the
 * same three handlers. Insert and edit each build a Designer through Designers and hand it to
 * editDesigner, which opens TFrmDamdangInput and, once it is accepted, selects the stored No, with
 * a row to fall back on. Delete asks first, removes by the current No and then returns to the row
 * position it was on. Each handler makes its own Designers on the database instead of keeping one.
 */
#include "TFrmDamdang.h"

#include "TFrmDamdangInput.h"
#include "common/gui/Dialogs.h"
#include "data/TDm.h"
#include "data/gui/DataGrid.h"
#include "office/Designers.h"

#include <QHeaderView>

namespace {

const QString deleteQuestion = QStringLiteral("선택된 디자이너[스탭]를 삭제하시겠습니까?");

} // namespace

TFrmDamdang::TFrmDamdang(TDm& dm, QWidget* parent)
    : ListWindow(QStringLiteral("디자이너(스텝)"), QString(), parent)
    , m_dm(dm)
{
    addTools({
        {QStringLiteral("추가"), QStringLiteral("디자이너를  추가로 등록합니다.\r\n단축키 : INSERT"),
         QStringLiteral("btnInsert"), [this] { btnInsertClick(); }},
        {QStringLiteral("수정"), QStringLiteral("선택한 디자이너의 정보를 수정합니다.\r\n단축키 : ENTER"),
         QStringLiteral("btnEdit"), [this] { btnEditClick(); }},
        {QStringLiteral("삭제"), QStringLiteral("선택된 디자이너를 삭제합니다.\r\n단축키 : DELETE "),
         QStringLiteral("btnDelete"), [this] { btnDeleteClick(); }},
        {QStringLiteral("닫기"),
         QStringLiteral("화면을 닫습니다.\r\n단축키:ESC"),
         QStringLiteral("btnClose"),
         {}},
    });
    grid()->setObjectName(QStringLiteral("gridDamdang"));
    // The key commands fill the same slots as in the other list windows: Insert adds, Enter edits,
    // Delete deletes and Esc closes. The fourth slot stays empty.
    setGridModel(m_dm.model(QStringLiteral("Damdang")), {}, {},
                 {[this] { btnInsertClick(); },
                  [this] { btnEditClick(); },
                  [this] { btnDeleteClick(); },
                  {},
                  [this] { reject(); }});
    grid()->resizeColumnsToContents();
    grid()->horizontalHeader()->setStretchLastSection(true);
    resize(720, 420);
}

bool TFrmDamdang::hasRows() const
{
    return grid()->model()->rowCount() > 0;
}

qint64 TFrmDamdang::currentNo() const
{
    return grid()->currentValue(QStringLiteral("No")).toLongLong();
}

void TFrmDamdang::btnInsertClick()
{
    // A new designer has no row yet, so -1 gives no fallback row.
    editDesigner(Designers(m_dm.database()).newDesigner(), -1);
}

void TFrmDamdang::btnEditClick()
{
    // Checking hasRows first keeps currentNo from being read from an empty grid.
    if (hasRows())
        editDesigner(Designers(m_dm.database()).find(currentNo()), grid()->currentIndex().row());
}

void TFrmDamdang::editDesigner(const Result<Designer>& designer, int fallbackRow)
{
    // A failed lookup or a failed new designer shows its error, and no dialog opens.
    if (!designer) {
        Dialogs::instance().error(this, designer.error());
        return;
    }
    TFrmDamdangInput input(m_dm, *designer, this);
    if (input.exec() != QDialog::Accepted)
        return;
    // input.designer() carries the No that save returned, so a newly added designer can be found
    // by its key.
    selectKey(input.designer().No, fallbackRow);
}

void TFrmDamdang::btnDeleteClick()
{
    if (!hasRows())
        return;
    if (!Dialogs::instance().askYesNo(this, deleteQuestion))
        return;
    // The row is taken before the removal because the current index can move once the row is gone.
    const int row = grid()->currentIndex().row();
    const Status removed = Designers(m_dm.database()).remove(currentNo());
    if (!removed)
        Dialogs::instance().error(this, removed.error());
    // No key is given, so the grid goes back to the old row position. This also happens after a
    // failed removal.
    selectRow(-1, row);
}
