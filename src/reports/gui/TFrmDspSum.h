#pragma once

#include <QDialog>

class QLineEdit;

// The sum and the average of a column, "###,##0"; the caption names the column.
class TFrmDspSum : public QDialog
{
    Q_OBJECT

public:
    TFrmDspSum(const QString& columnCaption, double sum, double average, QWidget* parent = nullptr);

    QString sumText() const;
    QString averageText() const;

private:
    QLineEdit* m_dspSum = nullptr;
    QLineEdit* m_dspAve = nullptr;
};
