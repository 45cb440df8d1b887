#pragma once

#include "shell/gui/ListWindow.h"

class TDm;

// "사용자 관리": the users in a read-only grid (name and level) with adding,
// editing and deleting by the rules of UserAccounts for the signed-in user.
// In the grid Insert adds, Enter edits, Delete deletes and Esc closes.
class TFrmUserList : public ListWindow
{
    Q_OBJECT

public:
    explicit TFrmUserList(TDm& dm, QWidget* parent = nullptr);

private:
    void btnInsertClick();
    void btnEditClick();
    void btnDeleteClick();
    void refreshAndSelect(qint64 num);

    TDm& m_dm;
};
