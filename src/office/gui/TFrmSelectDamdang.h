#pragma once

#include <QDialog>

class DataGrid;
class QPushButton;
class TDm;

// "디자이너 선택": picks one designer. "선택", Enter or a double-click in the
// grid accepts; the caller then reads the chosen designer.
class TFrmSelectDamdang : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmSelectDamdang(TDm& dm, QWidget* parent = nullptr);

    // The current designer's name and code; empty when the table is empty.
    QString selectedName() const;
    QString selectedCode() const;

    DataGrid* grid() const { return m_gridDamdang; }
    QPushButton* selectButton() const { return m_btnSelect; }

private:
    DataGrid* m_gridDamdang = nullptr;
    QPushButton* m_btnSelect = nullptr;
};
