#pragma once

#include <QDialog>

class DataGrid;
class QAction;
class QDateEdit;
class QLabel;
class QMenu;
class ReservationListModel;
class TDm;

// "예약": the appointments of a period, sorted by designer, day and time,
// with adding (Insert), editing (Enter), deleting (Delete), printing,
// export and closing (Esc). Opens on today.
class TFrmYeyak : public QDialog
{
    Q_OBJECT

public:
    TFrmYeyak(TDm& dm, const QString& programFolder, QWidget* parent = nullptr);

    DataGrid* grid() const { return m_gridYeyak; }
    ReservationListModel* list() const { return m_list; }
    QDateEdit* startDateEdit() const { return m_sDate; }
    QDateEdit* endDateEdit() const { return m_eDate; }
    QLabel* countLabel() const { return m_lblCount; }

    void btnSearchClick();
    void btnInsertClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnSaveClick();
    void btnPrintClick();

    void done(int result) override;

protected:
    // Enter in a period edit searches.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildToolBar();
    void buildGrid();
    void connectMessaging(QAction* action, const QString& command);
    bool hasRows() const;
    qint64 currentNo() const;
    // Searches again and makes the row with this counter current (else the
    // row at the given position).
    void reload(qint64 no, int fallbackRow);
    QString settingsPath() const;

    TDm& m_dm;
    QString m_programFolder;
    ReservationListModel* m_list = nullptr;
    DataGrid* m_gridYeyak = nullptr;
    QDateEdit* m_sDate = nullptr;
    QDateEdit* m_eDate = nullptr;
    QLabel* m_lblCount = nullptr;
    QMenu* m_popup = nullptr;
};
