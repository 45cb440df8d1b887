/*
 * Runs the colour formula dialog: the constructor seeds a FormulaGrid with the lines it was given,
 * and the dialog keeps its own copy of them until an accepted OK replaces it, so a cancel leaves
 * lines() as passed in. F6 or the button calls loadLastFormula, which asks HairFormulas for the
 * customer's last formula by gono and swaps the grid's lines when one exists. OK parses what was
 * typed through FormulaEntry::parse; a refusal warns and puts the cursor on the failing cell, and
 * success stores the parsed lines and accepts.
 */
#include "TFrmFormula.h"

#include "FormulaGrid.h"
#include "common/gui/ButtonRow.h"
#include "common/gui/DialogKeys.h"
#include "common/gui/Dialogs.h"
#include "data/TDm.h"
#include "salon/HairFormulas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

TFrmFormula::TFrmFormula(TDm& dm, const QString& gono, const FormulaLines& lines, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_gono(gono)
    , m_lines(lines)
{
    setObjectName(QStringLiteral("FrmFormula"));
    setWindowTitle(QStringLiteral("염색 처방"));
    m_grid = new FormulaGrid(this);
    m_grid->setLines(lines);
    m_btnLast = ButtonRow::plainButton(QStringLiteral("지난 처방 불러오기 (F6)"), this,
                                       QStringLiteral("btnLastFormula"));
    // Reached by its key, so that Enter from the last cell goes on to "확인".
    m_btnLast->setFocusPolicy(Qt::NoFocus);
    auto* hint = new QLabel(QStringLiteral("Enter: 다음 칸   Insert/↓: 줄 추가   Delete: 줄 삭제"), this);

    auto* tools = new QHBoxLayout;
    tools->addWidget(m_btnLast);
    tools->addStretch();
    tools->addWidget(hint);
    auto* content = new QVBoxLayout;
    content->addLayout(tools);
    content->addWidget(m_grid);
    const ButtonRow buttons = ButtonRow::below(this, content);
    m_btnOk = buttons.confirm;
    m_btnCancel = buttons.cancel;
    resize(760, 320);

    connect(m_btnLast, &QPushButton::clicked, this, &TFrmFormula::loadLastFormula);
    connect(new QShortcut(lastFormulaKey(), this), &QShortcut::activated, this,
            &TFrmFormula::loadLastFormula);
    connect(m_btnOk, &QPushButton::clicked, this, &TFrmFormula::btnOkClick);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // walkedOut hands focus from the grid to the next widget in the dialog's key order.
    connect(m_grid, &FormulaGrid::walkedOut, this, [this] { DialogKeys::focusNext(m_grid); });
    DialogKeys::install(this);
}

QKeySequence TFrmFormula::lastFormulaKey()
{
    return QKeySequence(Qt::Key_F6);
}

void TFrmFormula::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_grid->setFocus();
    // Typing starts at the first cell of the first line each time the dialog is shown.
    m_grid->setCurrentCell(0, 0);
}

void TFrmFormula::loadLastFormula()
{
    const Result<FormulaLines> last = HairFormulas(m_dm.database()).lastOf(m_gono);
    // A failed query shows its error and leaves the grid untouched; an empty result only means no
    // formula is stored for this customer.
    if (!last) {
        Dialogs::instance().error(this, last.error());
        return;
    }
    if (last->isEmpty()) {
        Dialogs::instance().inform(this, QStringLiteral("이 고객의 지난 처방이 없습니다."));
        return;
    }
    m_grid->setLines(*last);
    m_grid->setFocus();
}

void TFrmFormula::btnOkClick()
{
    // Parsing waits until OK; failedLine and failedColumn locate the cell the user must correct.
    const FormulaEntry::Parsed parsed = FormulaEntry::parse(m_grid->typed());
    if (!parsed.ok()) {
        Dialogs::instance().warn(this, parsed.message);
        m_grid->setFocus();
        m_grid->setCurrentCell(parsed.failedLine, parsed.failedColumn);
        return;
    }
    // m_lines changes only here, after a successful parse.
    m_lines = parsed.lines;
    accept();
}
