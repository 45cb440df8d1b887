#pragma once

#include "shell/gui/ListWindow.h"

class CatalogueQueryModel;
class TDm;

// "계정": the account titles by code, with adding (Insert), editing (Enter),
// deleting (Delete) and closing (Esc). Rows booked to a deleted title stay
// as they are.
class TFrmGaejung : public ListWindow
{
    Q_OBJECT

public:
    TFrmGaejung(TDm& dm, const QString& programFolder, QWidget* parent = nullptr);

    void btnInsertClick();
    void btnEditClick();
    void btnDeleteClick();

private:
    void reload(qint64 no, int fallbackRow);

    TDm& m_dm;
    CatalogueQueryModel* m_titles;
};
