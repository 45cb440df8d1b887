/*
 * Lists the package kinds from the data module's PkgKind model and drives TFrmPackageKindInput for
 * adding and editing. Insert and Enter both go through edit, which starts from a blank amount kind
 * or the stored kind and, after an accepted dialog, selects the saved kind by number. Delete asks
 * first and then reselects near the removed row.
 */
#include "TFrmPackageKinds.h"

#include "TFrmPackageKindInput.h"
#include "common/gui/Dialogs.h"
#include "data/TDm.h"
#include "data/gui/DataGrid.h"
#include "salon/PackageKinds.h"

#include <QHeaderView>

TFrmPackageKinds::TFrmPackageKinds(TDm& dm, QWidget* parent)
    : ListWindow(QStringLiteral("정액권 종류"), QString(), parent)
    , m_dm(dm)
{
    addTools({
        {QStringLiteral("추가"), QStringLiteral("정액권 종류를 추가로 등록합니다.\r\n단축키 : INSERT"),
         QStringLiteral("btnInsert"), [this] { btnInsertClick(); }},
        {QStringLiteral("수정"), QStringLiteral("선택한 정액권 종류를 수정합니다.\r\n단축키 : ENTER"),
         QStringLiteral("btnEdit"), [this] { btnEditClick(); }},
        {QStringLiteral("삭제"), QStringLiteral("선택한 정액권 종류를 삭제합니다.\r\n단축키 : DELETE "),
         QStringLiteral("btnDelete"), [this] { btnDeleteClick(); }},
        {QStringLiteral("닫기"),
         QStringLiteral("화면을 닫습니다.\r\n단축키:ESC"),
         QStringLiteral("btnClose"),
         {}},
    });
    grid()->setObjectName(QStringLiteral("gridPkgKind"));
    setGridModel(m_dm.model(QStringLiteral("PkgKind")), {}, {},
                 {[this] { btnInsertClick(); },
                  [this] { btnEditClick(); },
                  [this] { btnDeleteClick(); },
                  {},
                  [this] { reject(); }});
    grid()->resizeColumnsToContents();
    grid()->horizontalHeader()->setStretchLastSection(true);
    resize(720, 420);
}

qint64 TFrmPackageKinds::currentNum() const
{
    // 0 when the list is empty, which the edit and delete actions treat as nothing selected.
    return grid()->model()->rowCount() > 0 ? grid()->currentValue(QStringLiteral("Num")).toLongLong() : 0;
}

void TFrmPackageKinds::btnInsertClick()
{
    // No kind to load and no row to fall back on.
    edit(0, -1);
}

void TFrmPackageKinds::btnEditClick()
{
    if (const qint64 num = currentNum())
        edit(num, grid()->currentIndex().row());
}

void TFrmPackageKinds::edit(qint64 num, int fallbackRow)
{
    PackageKind kind;
    // A new kind starts as an amount kind.
    kind.Unit = PackageUnits::amount;
    if (num) {
        const Result<PackageKind> found = PackageKinds(m_dm.database()).find(num);
        // A failed lookup shows its error and opens no dialog.
        if (!found) {
            Dialogs::instance().error(this, found.error());
            return;
        }
        kind = *found;
    }
    TFrmPackageKindInput input(m_dm, kind, this);
    if (input.exec() == QDialog::Accepted)
        selectKey(input.storedNum(), fallbackRow);
}

void TFrmPackageKinds::btnDeleteClick()
{
    const qint64 num = currentNum();
    if (!num
        || !Dialogs::instance().askYesNo(
            this,
            QStringLiteral(
                "선택한 정액권 종류를 삭제하시겠습니까?\r\r이미 판매한 정액권은 그대로 남습니다.")))
        return;
    // The row is read before removal so the selection can return near the same place.
    const int row = grid()->currentIndex().row();
    if (const Status removed = PackageKinds(m_dm.database()).remove(num); !removed)
        Dialogs::instance().error(this, removed.error());
    selectRow(-1, row);
}
