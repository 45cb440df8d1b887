/*
 * Base for the maintenance dialogs. addButtons() puts a work button and a close button under the
 * subclass's content, and setWorking() locks both buttons, the cursor and closing while the work
 * runs.
 */
#include "MaintenanceDialog.h"

#include "common/gui/ButtonRow.h"

#include <QApplication>
#include <QPushButton>

MaintenanceDialog::MaintenanceDialog(const QString& title, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(title);
}

void MaintenanceDialog::addButtons(QLayout* content, const QString& confirmText, const QString& confirmName,
                                   const std::function<void()>& work)
{
    const ButtonRow row = ButtonRow::below(this, content, confirmText, QStringLiteral("닫기"));
    m_btnConfirm = row.confirm;
    m_btnConfirm->setObjectName(confirmName);
    m_btnClose = row.cancel;
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_btnConfirm->setAutoDefault(true);
    m_btnClose->setAutoDefault(true);
    // The guard keeps the work from starting again while it runs.
    connect(m_btnConfirm, &QPushButton::clicked, this, [this, work] {
        if (!m_working)
            work();
    });
    connect(m_btnClose, &QPushButton::clicked, this, &MaintenanceDialog::reject);
    m_btnConfirm->setFocus();
}

// addButtons() must run first, since both buttons are used here. Each setWorking(true) pushes an
// override cursor that setWorking(false) pops, so the calls must come in pairs.
void MaintenanceDialog::setWorking(bool working)
{
    m_working = working;
    m_btnConfirm->setEnabled(!working);
    m_btnClose->setEnabled(!working);
    if (working) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return;
    }
    QApplication::restoreOverrideCursor();
    m_btnConfirm->setFocus();
}

// Esc, the close button and the title bar's close all arrive here.
void MaintenanceDialog::reject()
{
    // Work that has started is not abandoned half-way.
    if (!m_working)
        QDialog::reject();
}
