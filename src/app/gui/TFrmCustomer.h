#pragma once

#include <QMainWindow>

class DataGrid;
class TDm;

// The main window "고객관리" around the customer register.
class TFrmCustomer : public QMainWindow
{
    Q_OBJECT

public:
    explicit TFrmCustomer(TDm& dm, QWidget* parent = nullptr);

    DataGrid* customerGrid() const { return m_gridCust; }

private:
    void customerChanged();

    TDm& m_dm;
    DataGrid* m_gridCust = nullptr;
};
