#pragma once

#include "common/MailingList.h"

#include <QDialog>

class QProgressBar;
class QPushButton;
class QSpinBox;

// "DM 라벨 출력": address labels of a mailing list, after a number of label
// positions left blank at the start of the first sheet, in the print preview.
class TFrmLabelPrint : public QDialog
{
    Q_OBJECT

public:
    TFrmLabelPrint(const MailingList& customers, QWidget* parent = nullptr);

    QSpinBox* blanksEdit() const { return m_spinEdit1; }
    QPushButton* printButton() const { return m_btnPrint; }

    void btnPrintClick();

private:
    MailingList m_customers;
    QSpinBox* m_spinEdit1 = nullptr;
    QProgressBar* m_bar1 = nullptr;
    QProgressBar* m_bar2 = nullptr;
    QPushButton* m_btnPrint = nullptr;
};
