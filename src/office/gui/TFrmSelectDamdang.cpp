#include "TFrmSelectDamdang.h"

#include "data/TDm.h"
#include "data/gui/DataGrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

TFrmSelectDamdang::TFrmSelectDamdang(TDm& dm, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("디자이너 선택"));
    m_btnSelect = new QPushButton(QStringLiteral("선택"), this);
    auto* btnCancel = new QPushButton(QStringLiteral("취소"), this);
    m_btnSelect->setAutoDefault(false);
    btnCancel->setAutoDefault(false);
    connect(m_btnSelect, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    m_gridDamdang = new DataGrid(this);
    m_gridDamdang->setObjectName(QStringLiteral("gridDamdang"));
    m_gridDamdang->setCatalogueModel(dm.model(QStringLiteral("Damdang")));
    m_gridDamdang->resizeColumnsToContents();
    m_gridDamdang->horizontalHeader()->setStretchLastSection(true);
    m_gridDamdang->installEventFilter(this);
    connect(m_gridDamdang, &QAbstractItemView::doubleClicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_btnSelect);
    buttons->addWidget(btnCancel);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_gridDamdang);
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

bool TFrmSelectDamdang::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_gridDamdang && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
