/*
 * Shows a one-line summary of the last colour formula for the customer whose Gono it holds. It
 * emits historyRequested from its button or Alt+R, but only while a customer is shown. The summary
 * is read again on showCustomer and whenever the data module announces a change to "Formula" or
 * gives an empty table list.
 */
#include "LastFormulaBox.h"

#include "common/gui/ButtonRow.h"
#include "data/TDm.h"
#include "salon/HairFormulas.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

LastFormulaBox::LastFormulaBox(QWidget* parent)
    : QWidget(parent)
{
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("LastFormula"));
    m_text->setReadOnly(true);
    m_text->setFocusPolicy(Qt::NoFocus);
    // No focus, so that the register's keys still act on its lists; Alt+R instead.
    m_history = ButtonRow::plainButton(QStringLiteral("처방"), this, QStringLiteral("btnFormulaHistory"));
    m_history->setFocusPolicy(Qt::NoFocus);
    m_history->setFixedWidth(44);
    m_history->setToolTip(QStringLiteral("고객의 염색 처방 기록과 사진을 봅니다.\n단축키 : ALT+R"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_history);
    // The button and the shortcut share this check, so neither asks for a history while no
    // customer is shown.
    const auto request = [this] {
        if (!m_gono.isEmpty())
            emit historyRequested();
    };
    connect(m_history, &QPushButton::clicked, this, request);
    // The shortcut's default window context makes Alt+R act anywhere in the window, even though
    // the button takes no focus.
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_R), this), &QShortcut::activated, this, request);
}

void LastFormulaBox::setDataModule(TDm& dm)
{
    m_dm = &dm;
    connect(&dm, &TDm::tablesChanged, this, [this](const QStringList& tables) {
        // An empty table list is taken to mean that any table may have changed.
        if (tables.isEmpty() || tables.contains(QStringLiteral("Formula")))
            refresh();
    });
}

void LastFormulaBox::showCustomer(const QVariantMap& row)
{
    m_gono = row.value(QStringLiteral("Gono")).toString();
    refresh();
}

void LastFormulaBox::refresh()
{
    // Until setDataModule has been called, every customer shows an empty field.
    if (m_gono.isEmpty() || !m_dm) {
        m_text->clear();
        return;
    }
    const Result<FormulaLines> last = HairFormulas(m_dm->database()).lastOf(m_gono);
    // A read failure is shown as text in the field itself rather than in a dialog.
    m_text->setText(!last ? last.error() : FormulaEntry::summaryOf(*last));
    m_text->setCursorPosition(0);
}
