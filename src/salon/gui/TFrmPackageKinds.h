#pragma once

#include "shell/gui/ListWindow.h"

class TDm;

// "정액권 종류": the kinds of prepaid package the salon sells, with adding
// (Insert), editing (Enter), deleting (Delete) and closing (Esc).
class TFrmPackageKinds : public ListWindow
{
    Q_OBJECT

public:
    explicit TFrmPackageKinds(TDm& dm, QWidget* parent = nullptr);

    void btnInsertClick();
    void btnEditClick();
    void btnDeleteClick();

private:
    qint64 currentNum() const;
    void edit(qint64 num, int fallbackRow);

    TDm& m_dm;
};
