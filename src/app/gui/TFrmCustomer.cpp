#include "TFrmCustomer.h"

#include "data/TDm.h"
#include "data/gui/DataGrid.h"

TFrmCustomer::TFrmCustomer(TDm& dm, QWidget* parent)
    : QMainWindow(parent)
    , m_dm(dm)
{
    setWindowTitle(QStringLiteral("고객관리"));
    m_gridCust = new DataGrid(this);
    m_gridCust->setObjectName(QStringLiteral("DBGridCust"));
    m_gridCust->setCatalogueModel(m_dm.DbGomast());
    setCentralWidget(m_gridCust);
    connect(m_gridCust, &DataGrid::currentRowChanged, this, &TFrmCustomer::customerChanged);
    resize(1024, 700);
}

void TFrmCustomer::customerChanged()
{
    m_dm.followMaster(QStringLiteral("GoMast"), m_gridCust->currentValue(QStringLiteral("Gono")));
}
