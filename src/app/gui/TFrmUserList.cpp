/*
 * A list window over the shared UserList model, with tool buttons and grid actions that both lead
 * to the same insert, edit and delete handlers. Each handler asks UserAccounts whether the
 * signed-in user, taken from SignInState, may act before it opens TFrmUserInput or deletes. After
 * a change, refreshAndSelect hands the row key to selectKey and returns focus to the grid.
 */
#include "TFrmUserList.h"

#include "TFrmUserInput.h"
#include "app/UserAccounts.h"
#include "common/gui/Dialogs.h"
#include "data/TDm.h"
#include "data/gui/DataGrid.h"
#include "settings/SignInState.h"

#include <QHeaderView>

namespace {
// Title used only when the master user's deletion is refused.
const QString masterUndeletableTitle = QStringLiteral("오류");

CatalogueQueryModel* userModel(const TDm& dm)
{
    // The model comes from TDm by table name, so the same model is refreshed here and shown in the
    // grid.
    return dm.model(QStringLiteral("UserList"));
}
} // namespace

TFrmUserList::TFrmUserList(TDm& dm, QWidget* parent)
    : ListWindow(QStringLiteral("사용자 관리"), QString(), parent)
    , m_dm(dm)
{
    addTools({
        {QStringLiteral("추가"), QStringLiteral("사용자를 추가 합니다.\r\n단축키 : INSERT"),
         QStringLiteral("btnInsert"), [this] { btnInsertClick(); }},
        {QStringLiteral("수정"), QStringLiteral("등록된 사용자 정보를 수정합니다.\r\n단축키 : Enter"),
         QStringLiteral("btnEdit"), [this] { btnEditClick(); }},
        {QStringLiteral("삭제"), QStringLiteral("등록된 사용자를 삭제합니다.\r\n단축키 : DELETE "),
         QStringLiteral("btnDelete"), [this] { btnDeleteClick(); }},
        {QStringLiteral("닫기"), QString(), QStringLiteral("btnClose"), {}},
    });
    userModel(m_dm)->refresh();
    // The fifth action closes the window through reject.
    setGridModel(userModel(m_dm), {}, {},
                 {[this] { btnInsertClick(); },
                  [this] { btnEditClick(); },
                  [this] { btnDeleteClick(); },
                  {},
                  [this] { reject(); }});
    resize(360, 320);
}

void TFrmUserList::btnInsertClick()
{
    const Status allowed = UserAccounts::mayAdd(SignInState::current().SignedInLevel);
    if (!allowed) {
        Dialogs::instance().warn(this, allowed.error());
        return;
    }
    TFrmUserInput input(m_dm, std::nullopt, {}, this);
    // The new row's number comes from the dialog and is used to select that row.
    if (input.exec() == QDialog::Accepted && input.savedNum())
        refreshAndSelect(*input.savedNum());
}

void TFrmUserList::btnEditClick()
{
    if (!grid()->currentIndex().isValid())
        return;
    const qint64 num = grid()->currentValue(QStringLiteral("Num")).toLongLong();
    // The row may be gone since the grid was loaded; then findByNum is empty and nothing opens.
    const std::optional<UserAccounts::User> user = UserAccounts(m_dm.database()).findByNum(num);
    if (!user)
        return;
    const SignInState& state = SignInState::current();
    const Result<UserAccounts::EditRights> rights
        = UserAccounts::mayEdit(user->name, state.SignedInUser, state.SignedInLevel);
    if (!rights) {
        Dialogs::instance().warn(this, rights.error());
        return;
    }
    TFrmUserInput input(m_dm, user, *rights, this);
    if (input.exec() == QDialog::Accepted)
        refreshAndSelect(num);
}

void TFrmUserList::btnDeleteClick()
{
    if (!grid()->currentIndex().isValid())
        return;
    const qint64 num = grid()->currentValue(QStringLiteral("Num")).toLongLong();
    const QString name = grid()->currentValue(QStringLiteral("dName")).toString();
    // The name read from the grid decides whether deletion is allowed. Refusal for the master name
    // is shown as an error titled "오류"; other refusals are shown as warnings.
    const Status allowed = UserAccounts::mayDelete(name, SignInState::current().SignedInLevel);
    if (!allowed) {
        if (name == UserAccounts::masterName)
            Dialogs::instance().error(this, allowed.error(), masterUndeletableTitle);
        else
            Dialogs::instance().warn(this, allowed.error());
        return;
    }
    if (!Dialogs::instance().askYesNo(this, UserAccounts::deleteQuestion))
        return;
    // A failed delete shows its error, but the grid is still refreshed below.
    const Status deleted = UserAccounts(m_dm.database()).deleteUser(num);
    if (!deleted)
        Dialogs::instance().error(this, deleted.error());
    // After a delete no key is sought (-1); the row that was current is still passed along.
    refreshAndSelect(-1);
}

void TFrmUserList::refreshAndSelect(qint64 num)
{
    // Passes the key and the current row number to selectKey, then focuses the grid so the list
    // keys work at once.
    selectKey(num, grid()->currentIndex().row());
    grid()->setFocus();
}
