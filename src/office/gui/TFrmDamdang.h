#pragma once

#include <QDialog>

class DataGrid;
class QAction;
class TDm;

// "디자이너(스텝)": the list of designers and staff in order of entry, with
// adding (Insert), editing (Enter), deleting (Delete) and closing (Esc).
class TFrmDamdang : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmDamdang(TDm& dm, QWidget* parent = nullptr);

    DataGrid* grid() const { return m_gridDamdang; }

    void btnInsertClick();
    void btnEditClick();
    void btnDeleteClick();

private:
    QAction* addToolAction(const QString& text, const QString& hint, const char* objectName);
    bool hasRows() const;
    qint64 currentNo() const;
    // Reads the table again and makes the row with this counter current
    // (else the row at the given position, or the last one).
    void reload(qint64 no, int fallbackRow);

    TDm& m_dm;
    DataGrid* m_gridDamdang = nullptr;
};
