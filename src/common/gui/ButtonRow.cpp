/*
 * Builds dialog buttons: below() makes both buttons, pushes them right with a stretch and stacks
 * the content above them in a new vertical layout on the dialog; confirmButton() also registers
 * its button with DialogKeys so F9 presses it.
 */
#include "ButtonRow.h"

#include "DialogKeys.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

ButtonRow ButtonRow::below(QDialog* dialog, QLayout* content, const QString& confirmText,
                           const QString& cancelText)
{
    ButtonRow row;
    row.confirm = confirmButton(dialog, confirmText);
    row.cancel = plainButton(cancelText, dialog, QStringLiteral("btnCancel"));
    row.layout = new QHBoxLayout;
    row.layout->addStretch();
    row.layout->addWidget(row.confirm);
    row.layout->addWidget(row.cancel);
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(content);
    layout->addLayout(row.layout);
    return row;
}

QPushButton* ButtonRow::confirmButton(QDialog* dialog, const QString& text, const QString& objectName)
{
    QPushButton* button = plainButton(text, dialog, objectName);
    DialogKeys::setConfirmButton(dialog, button);
    return button;
}

QPushButton* ButtonRow::plainButton(const QString& text, QWidget* parent, const QString& objectName)
{
    auto* button = new QPushButton(text, parent);
    // Auto-default off keeps the button from becoming the dialog's default when focused, so Enter
    // is left to the fields.
    button->setAutoDefault(false);
    if (!objectName.isEmpty())
        button->setObjectName(objectName);
    return button;
}
