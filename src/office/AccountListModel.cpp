/*
 * Shows a list of AccountRow values as a read-only Qt table with eight columns. The order of those
 * columns is set by the Column enum, and the captions and fieldNames follow the same order.
 * setRows swaps in the whole list inside a model reset, and rowOfNum looks a row up by its entry
 * number. data gives every column as display or edit text, and shows the three amount columns as
 * right-aligned money.
 */
#include "AccountListModel.h"

#include "data/DisplayText.h"

namespace {

// The order here is the column order: captions and fieldNames must list their entries in this same
// order, and ColumnCount sizes both.
enum Column
{
    NumColumn,
    DayColumn,
    CodeColumn,
    NameColumn,
    TextColumn,
    IncomeColumn,
    ExpenseColumn,
    BalanceColumn,
    ColumnCount
};

const char* const captions[ColumnCount]
    = {"", "월일", "코드", "계정명", "출납 내용", "수입 금액", "지출 금액", "잔 액"};

} // namespace

AccountListModel::AccountListModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void AccountListModel::setRows(QList<AccountRow> rows)
{
    // A reset makes attached views drop their selection and read every row again, whatever the
    // size of the new list.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int AccountListModel::rowOfNum(qint64 num) const
{
    // Linear scan that returns the first match if two rows share a Num, and -1 for an empty list.
    for (int row = 0; row < m_rows.size(); ++row)
        if (m_rows.at(row).Num == num)
            return row;
    return -1;
}

QStringList AccountListModel::fieldNames()
{
    return {QStringLiteral("Num"),         QStringLiteral("GDate"),     QStringLiteral("GaejungCode"),
            QStringLiteral("GaejungName"), QStringLiteral("InOutText"), QStringLiteral("Inpay"),
            QStringLiteral("Outpay"),      QStringLiteral("Janpay")};
}

int AccountListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int AccountListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant AccountListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // This relies on the amount columns being the last three in the enum.
    const bool amount = index.column() >= IncomeColumn;
    if (role == Qt::TextAlignmentRole)
        return amount ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const AccountRow& r = m_rows.at(index.row());
    // The edit role gives the raw double so that sorting and editors get a number, while the
    // display role gives the formatted money text.
    const auto money = [role](double value) {
        return role == Qt::EditRole ? QVariant(value) : QVariant(FormatNumber(value, DisplayFormat::Money));
    };
    switch (index.column()) {
    case NumColumn:
        return r.Num;
    case DayColumn:
        return r.GDate;
    case CodeColumn:
        return r.GaejungCode;
    case NameColumn:
        return r.GaejungName;
    case TextColumn:
        return r.InOutText;
    case IncomeColumn:
        return money(r.Inpay);
    case ExpenseColumn:
        return money(r.Outpay);
    case BalanceColumn:
        return money(r.Janpay);
    default:
        return {};
    }
}

QVariant AccountListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display captions come from the table. Vertical headers and other roles fall
    // back to the base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return QString::fromUtf8(captions[section]);
    return QAbstractTableModel::headerData(section, orientation, role);
}
