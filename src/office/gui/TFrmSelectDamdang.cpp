/*
 * Offers the Damdang model in a grid for picking one designer. The Select button, Enter in the
 * grid and a double click all accept, and Cancel rejects. After exec, the caller reads
 * selectedName and selectedCode, which take the Name and Code columns of whichever grid row is
 * current at that moment.
 */
#include "TFrmSelectDamdang.h"

#include "common/gui/ButtonRow.h"
#include "common/gui/DialogKeys.h"
#include "data/TDm.h"
#include "data/gui/DataGrid.h"
#include "data/gui/GridKeys.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

TFrmSelectDamdang::TFrmSelectDamdang(TDm& dm, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("디자이너 선택"));
    m_btnSelect = ButtonRow::confirmButton(this, QStringLiteral("선택"), QStringLiteral("btnSelect"));
    auto* btnCancel = ButtonRow::plainButton(QStringLiteral("취소"), this, QStringLiteral("btnCancel"));
    connect(m_btnSelect, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    m_gridDamdang = new DataGrid(this);
    m_gridDamdang->setObjectName(QStringLiteral("gridDamdang"));
    m_gridDamdang->setCatalogueModel(dm.model(QStringLiteral("Damdang")));
    m_gridDamdang->resizeColumnsToContents();
    m_gridDamdang->horizontalHeader()->setStretchLastSection(true);
    // Enter in the grid chooses; Esc cancels and F9 chooses as in every dialog.
    GridKeys::install(m_gridDamdang, {{}, [this] { accept(); }, {}, {}, {}});
    DialogKeys::install(this);
    connect(m_gridDamdang, &QAbstractItemView::doubleClicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_btnSelect);
    buttons->addWidget(btnCancel);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_gridDamdang);
    // The grid starts with the focus, so Enter chooses at once.
    m_gridDamdang->setFocus();
    resize(560, 360);
}

QString TFrmSelectDamdang::selectedName() const
{
    return m_gridDamdang->currentValue(QStringLiteral("Name")).toString();
}

QString TFrmSelectDamdang::selectedCode() const
{
    return m_gridDamdang->currentValue(QStringLiteral("Code")).toString();
}
