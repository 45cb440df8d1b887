#include "ButtonRow.h"

#include <QHBoxLayout>
#include <QPushButton>

ButtonRow ButtonRow::create(QWidget* parent, const QString& confirmText, const QString& cancelText)
{
    ButtonRow row;
    row.confirm = new QPushButton(confirmText, parent);
    row.cancel = new QPushButton(cancelText, parent);
    row.confirm->setAutoDefault(false);
    row.cancel->setAutoDefault(false);
    row.layout = new QHBoxLayout;
    row.layout->addStretch();
    row.layout->addWidget(row.confirm);
    row.layout->addWidget(row.cancel);
    return row;
}
