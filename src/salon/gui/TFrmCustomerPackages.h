#pragma once

#include "shell/gui/ListWindow.h"

class TDm;

// "정액권 관리": the register's customer's prepaid packages (the data
// module's list follows the register's customer) with selling one
// (Insert), refunding the rest of the chosen one (F7) and moving it to
// another customer (F8). The register's "정액권 내역" tab lists every move.
class TFrmCustomerPackages : public ListWindow
{
    Q_OBJECT

public:
    TFrmCustomerPackages(TDm& dm, qint64 customerNo, QWidget* parent = nullptr);

    void btnSellClick();
    void btnRefundClick();
    void btnTransferClick();

private:
    qint64 currentNum() const;

    TDm& m_dm;
    qint64 m_customerNo;
};
