#include "TFrmUserList.h"

#include "TFrmUserInput.h"
#include "app/SignInState.h"
#include "app/UserAccounts.h"
#include "common/gui/Dialogs.h"
#include "data/TDm.h"
#include "data/gui/DataGrid.h"
#include "data/gui/GridKeys.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString masterUndeletableTitle = QStringLiteral("오류");

CatalogueQueryModel* userModel(const TDm& dm)
{
    return dm.model(QStringLiteral("UserList"));
}
} // namespace

TFrmUserList::TFrmUserList(TDm& dm, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
{
    setWindowTitle(QStringLiteral("사용자 관리"));
    buildControls();
    userModel(m_dm)->refresh();
    m_grid->setCatalogueModel(userModel(m_dm));
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setFocus();
}

void TFrmUserList::buildControls()
{
    m_grid = new DataGrid(this);
    m_addButton = new QPushButton(QStringLiteral("추가"), this);
    m_addButton->setToolTip(QStringLiteral("사용자를 추가 합니다.\r\n단축키 : INSERT"));
    m_editButton = new QPushButton(QStringLiteral("수정"), this);
    m_editButton->setToolTip(QStringLiteral("등록된 사용자 정보를 수정합니다.\r\n단축키 : Enter"));
    m_deleteButton = new QPushButton(QStringLiteral("삭제"), this);
    m_deleteButton->setToolTip(QStringLiteral("등록된 사용자를 삭제합니다.\r\n단축키 : DELETE "));
    m_closeButton = new QPushButton(QStringLiteral("닫기"), this);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {m_addButton, m_editButton, m_deleteButton, m_closeButton}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);
    resize(360, 320);

    GridKeys::install(m_grid,
                      {[this] { btnInsertClick(); },
                       [this] { btnEditClick(); },
                       [this] { btnDeleteClick(); },
                       {},
                       [this] { reject(); }});
    connect(m_addButton, &QPushButton::clicked, this, &TFrmUserList::btnInsertClick);
    connect(m_editButton, &QPushButton::clicked, this, &TFrmUserList::btnEditClick);
    connect(m_deleteButton, &QPushButton::clicked, this, &TFrmUserList::btnDeleteClick);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmUserList::btnInsertClick()
{
    const Status allowed = UserAccounts::mayAdd(SignInState::current().SignedInLevel);
    if (!allowed) {
        Dialogs::instance().warn(this, allowed.error());
        return;
    }
    TFrmUserInput input(m_dm.database(), std::nullopt, {}, this);
    if (input.exec() == QDialog::Accepted && input.savedNum())
        refreshAndSelect(*input.savedNum());
}

void TFrmUserList::btnEditClick()
{
    if (!m_grid->currentIndex().isValid())
        return;
    const qint64 num = m_grid->currentValue(QStringLiteral("Num")).toLongLong();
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
    TFrmUserInput input(m_dm.database(), user, *rights, this);
    if (input.exec() == QDialog::Accepted)
        refreshAndSelect(num);
}

void TFrmUserList::btnDeleteClick()
{
    if (!m_grid->currentIndex().isValid())
        return;
    const qint64 num = m_grid->currentValue(QStringLiteral("Num")).toLongLong();
    const QString name = m_grid->currentValue(QStringLiteral("dName")).toString();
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
    const Status deleted = UserAccounts(m_dm.database()).deleteUser(num);
    if (!deleted)
        Dialogs::instance().error(this, deleted.error());
    refreshAndSelect(-1);
}

void TFrmUserList::refreshAndSelect(qint64 num)
{
    CatalogueQueryModel* model = userModel(m_dm);
    model->refresh();
    const int row = model->rowOfKey(num);
    if (row >= 0)
        m_grid->setCurrentIndex(model->index(row, qMax(0, m_grid->currentIndex().column())));
    m_grid->setFocus();
}
