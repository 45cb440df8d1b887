#pragma once

#include "common/Result.h"
#include "office/Designer.h"
#include "shell/gui/ListWindow.h"

class TDm;

// "디자이너(스텝)": the list of designers and staff in order of entry, with
// adding (Insert), editing (Enter), deleting (Delete) and closing (Esc).
class TFrmDamdang : public ListWindow
{
    Q_OBJECT

public:
    explicit TFrmDamdang(TDm& dm, QWidget* parent = nullptr);

    void btnInsertClick();
    void btnEditClick();
    void btnDeleteClick();

private:
    bool hasRows() const;
    qint64 currentNo() const;
    void editDesigner(const Result<Designer>& designer, int fallbackRow);

    TDm& m_dm;
};
