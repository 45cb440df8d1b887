/*
 * Presents a list of formula visits as a read-only table model. setVisits replaces the whole list
 * inside a model reset, while at and rowOf map between rows and visits. The column order is shared
 * by the Column enum, fieldNames and the header captions, so all three must change together.
 */
#include "FormulaHistoryModel.h"

#include "data/DisplayText.h"

namespace {

// The positions match fieldNames and the header captions.
enum Column
{
    Day,
    Category,
    Style,
    Designer,
    Pay,
    Formula
};

} // namespace

FormulaHistoryModel::FormulaHistoryModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void FormulaHistoryModel::setVisits(QList<FormulaVisit> visits)
{
    beginResetModel();
    m_visits = std::move(visits);
    endResetModel();
}

// A linear search by visit counter that returns -1 when the visit is not in the list.
int FormulaHistoryModel::rowOf(qint64 visitNo) const
{
    for (int i = 0; i < m_visits.size(); ++i) {
        if (m_visits.at(i).visitNo == visitNo)
            return i;
    }
    return -1;
}

QStringList FormulaHistoryModel::fieldNames()
{
    return {"GDate", "HairGubun", "HairStyle", "Damdang", "Pay", "Formula"};
}

int FormulaHistoryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_visits.size());
}

int FormulaHistoryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(fieldNames().size());
}

QVariant FormulaHistoryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const FormulaVisit& v = m_visits.at(index.row());
    // Alignment is answered for every column before the role filter, and only the amount column is
    // right-aligned.
    if (role == Qt::TextAlignmentRole)
        return index.column() == Pay ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (index.column()) {
    case Day:
        return v.day;
    case Category:
        return v.category;
    case Style:
        return v.style;
    case Designer:
        return v.designer;
    case Pay:
        // The display role gives the money-formatted text, and the edit role gives the unrounded
        // number.
        return role == Qt::EditRole ? QVariant(v.pay) : QVariant(FormatNumber(v.pay, DisplayFormat::Money));
    case Formula:
        // All of the visit's lines are joined into one summary text.
        return FormulaEntry::summaryOf(v.lines);
    default:
        return {};
    }
}

QVariant FormulaHistoryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QStringList captions{QStringLiteral("시술일"),   QStringLiteral("구분"),
                                      QStringLiteral("시술명"),   QStringLiteral("디자이너"),
                                      QStringLiteral("입금금액"), QStringLiteral("염색 처방")};
    // Other sections, vertical headers and other roles fall back to the base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < captions.size())
        return captions.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
