#pragma once

#include "HairFormulas.h"

#include <QAbstractTableModel>

// A customer's visits as a grid, newest first, each with its colour
// formula in one column: day, category, treatment, designer, amount and
// formula. The amount is shown rounded and given unrounded as its edit
// value, so an export writes the stored number.
class FormulaHistoryModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit FormulaHistoryModel(QObject* parent = nullptr);

    void setVisits(QList<FormulaVisit> visits);
    const FormulaVisit& at(int row) const { return m_visits.at(row); }
    int rowOf(qint64 visitNo) const;
    // Names of the columns in order (the keys of the saved column layout).
    static QStringList fieldNames();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<FormulaVisit> m_visits;
};
