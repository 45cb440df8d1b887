#pragma once

#include <QDialog>

class DataGrid;
class QPushButton;
class TDm;

// "사용자 관리": the users in a read-only grid (name and level) with adding,
// editing and deleting by the rules of UserAccounts for the signed-in user.
// In the grid Insert adds, Enter edits, Delete deletes and Esc closes.
class TFrmUserList : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmUserList(TDm& dm, QWidget* parent = nullptr);

    DataGrid* grid() const { return m_grid; }
    QPushButton* addButton() const { return m_addButton; }
    QPushButton* editButton() const { return m_editButton; }
    QPushButton* deleteButton() const { return m_deleteButton; }
    QPushButton* closeButton() const { return m_closeButton; }

private:
    void buildControls();
    void btnInsertClick();
    void btnEditClick();
    void btnDeleteClick();
    void refreshAndSelect(qint64 num);

    TDm& m_dm;
    DataGrid* m_grid = nullptr;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_editButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QPushButton* m_closeButton = nullptr;
};
