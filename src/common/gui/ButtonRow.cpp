#include "ButtonRow.h"

#include <QHBoxLayout>
#include <QPushButton>

ButtonRow ButtonRow::create(QWidget* parent, const QString& confirmText, const QString& cancelText)
{
    ButtonRow row;
    row.confirm = plainButton(confirmText, parent, QStringLiteral("btnOk"));
    row.cancel = plainButton(cancelText, parent, QStringLiteral("btnCancel"));
    row.layout = new QHBoxLayout;
    row.layout->addStretch();
    row.layout->addWidget(row.confirm);
    row.layout->addWidget(row.cancel);
    return row;
}

QPushButton* ButtonRow::plainButton(const QString& text, QWidget* parent, const QString& objectName)
{
    auto* button = new QPushButton(text, parent);
    button->setAutoDefault(false);
    if (!objectName.isEmpty())
        button->setObjectName(objectName);
    return button;
}
