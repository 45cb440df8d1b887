/*
 * Keeps a titles grid over the catalogue model "Gaejung" in step with a code edit and reports the
 * title the user picks. The model is ordered by iGaejungCode and refreshed first, so grid rows
 * follow the codes. Each edit of the code text runs moveTo, which asks
 * AccountTitles::rowForTypedCode for the row to show. Enter in the grid and a double-click both
 * read the current row through titleAt and emit picked.
 */
#include "AccountTitlePicker.h"

#include "data/TDm.h"
#include "data/gui/DataGrid.h"
#include "office/AccountTitles.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

AccountTitlePicker::AccountTitlePicker(TDm& dm, QLineEdit* codeEdit, bool notANumberToFirst, QWidget* parent)
    : QObject(parent)
    , m_model(dm.model(QStringLiteral("Gaejung")))
    , m_grid(new DataGrid(parent))
    , m_notANumberToFirst(notANumberToFirst)
{
    if (m_model->orderIndex() != QLatin1String("iGaejungCode"))
        m_model->setOrderIndex(QStringLiteral("iGaejungCode"));
    m_model->refresh();
    m_grid->setObjectName(QStringLiteral("gridGaejung"));
    m_grid->setCatalogueModel(m_model);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setMinimumWidth(260);
    m_grid->installEventFilter(this);
    // An empty catalogue leaves no current row, so current() then gives std::nullopt.
    if (m_model->rowCount() > 0)
        m_grid->goToRow(0);
    // textEdited fires only for the user's typing, not for setText, so showing a title in the edit
    // does not move the grid.
    connect(codeEdit, &QLineEdit::textEdited, this, &AccountTitlePicker::moveTo);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] {
        if (const std::optional<AccountTitle> title = current())
            emit picked(*title);
    });
}

AccountTitle AccountTitlePicker::titleAt(int row) const
{
    return {m_model->keyAt(row), m_model->rawValue(row, QStringLiteral("GaejungCode")).toString(),
            m_model->rawValue(row, QStringLiteral("GaejungName")).toString(),
            m_model->rawValue(row, QStringLiteral("InorOut")).toString()};
}

std::optional<AccountTitle> AccountTitlePicker::current() const
{
    const int row = m_grid->currentIndex().row();
    if (row < 0 || row >= m_model->rowCount())
        return std::nullopt;
    return titleAt(row);
}

std::optional<AccountTitle> AccountTitlePicker::withCode(const QString& code) const
{
    for (int row = 0; row < m_model->rowCount(); ++row)
        if (m_model->rawValue(row, QStringLiteral("GaejungCode")).toString() == code)
            return titleAt(row);
    return std::nullopt;
}

void AccountTitlePicker::moveTo(const QString& typed)
{
    QStringList codes;
    for (int row = 0; row < m_model->rowCount(); ++row)
        codes << m_model->rawValue(row, QStringLiteral("GaejungCode")).toString();
    // The row handed on for an empty or non-numeric code: 0 moves to the first title, the current
    // row keeps the grid still; a negative result is skipped below.
    const int stay = m_notANumberToFirst ? 0 : m_grid->currentIndex().row();
    const int row = AccountTitles::rowForTypedCode(codes, typed, stay);
    if (row >= 0)
        m_grid->goToRow(row);
}

bool AccountTitlePicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (const std::optional<AccountTitle> title = current())
                emit picked(*title);
            // Enter is consumed even with no current row, so the grid never handles it itself.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
