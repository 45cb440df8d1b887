#pragma once

#include "shell/gui/ListWindow.h"

class QMenu;
class ReservationListModel;
class TDm;

// "예약": the appointments of a period, sorted by designer, day and time,
// with adding (Insert), editing (Enter), deleting (Delete), printing,
// export and closing (Esc). Opens on today.
class TFrmYeyak : public ListWindow
{
    Q_OBJECT

public:
    TFrmYeyak(TDm& dm, const QString& programFolder, QWidget* parent = nullptr);

    ReservationListModel* list() const { return m_list; }

    void btnSearchClick();
    void btnInsertClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnSaveClick();
    void btnPrintClick();

    void done(int result) override;

private:
    void buildPopup();
    void runMessaging(const QString& command);
    bool hasRows() const;
    qint64 currentNo() const;
    // Searches again and makes the row with this counter current (else the
    // row at the given position).
    void reload(qint64 no, int fallbackRow);

    TDm& m_dm;
    ReservationListModel* m_list = nullptr;
    QMenu* m_popup = nullptr;
};
