/*
 * Builds the common frame of list dialogs in one vertical layout: the toolbar, which may hold a
 * period bar and a count label, then the grid. The constructor creates the grid but does not lay
 * it out. setGridModel places it below the toolbar and restores its saved column layout, and done
 * saves the layout on every close. Enter and Esc in the period dates are caught by this dialog's
 * event filter.
 */
#include "ListWindow.h"

#include "GridLayouts.h"
#include "data/CatalogueQueryModel.h"
#include "data/gui/DataGrid.h"
#include "settings/IniFile.h"
#include "settings/ProgramFiles.h"

#include <QAction>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QKeySequence standardShortcut(const QString& objectName)
{
    // Used only when a tool names no key of its own.
    static const QHash<QString, QKeySequence> keys{
        {QStringLiteral("btnSearch"), QKeySequence(Qt::Key_F5)},
        {QStringLiteral("btnSave"), QKeySequence(Qt::CTRL | Qt::Key_S)},
        {QStringLiteral("btnPrint"), QKeySequence(Qt::CTRL | Qt::Key_P)},
    };
    return keys.value(objectName);
}

// The hint as a tool tip ("\r\n" breaks lines as written; a tool tip breaks
// at "\n"), with the key when the hint does not name one.
QString toolTipOf(const ListTool& tool, const QKeySequence& key)
{
    QString tip = QString(tool.hint).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // A hint "검색" with F5 becomes "검색\n단축키 : F5"; a hint that already mentions 단축키 is left as it
    // is.
    if (!key.isEmpty() && !tip.contains(QStringLiteral("단축키")))
        tip += (tip.isEmpty() ? QString() : QStringLiteral("\n")) + QStringLiteral("단축키 : ")
            + key.toString(QKeySequence::NativeText).toUpper();
    return tip;
}

} // namespace

ListWindow::ListWindow(const QString& title, const QString& programFolder, QWidget* parent)
    : QDialog(parent)
    , m_programFolder(programFolder)
{
    setWindowTitle(title);
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_body = new QVBoxLayout(this);
    m_body->setContentsMargins(4, 4, 4, 4);
    m_body->addWidget(m_toolBar);
    // Created here but added to the layout only in setGridModel, so everything added to the
    // toolbar first stays above it.
    m_grid = new DataGrid(this);
    m_grid->horizontalHeader()->setStretchLastSection(true);
}

QAction* ListWindow::tool(const QString& objectName) const
{
    // The first action with that name; null when none has it.
    for (QAction* action : m_toolBar->actions())
        if (action->objectName() == objectName)
            return action;
    return nullptr;
}

void ListWindow::addTools(const QList<ListTool>& tools)
{
    for (const ListTool& tool : tools) {
        QAction* action = m_toolBar->addAction(tool.caption);
        action->setObjectName(tool.objectName);
        // A tool's own shortcut wins over the standard one.
        const QKeySequence key = tool.shortcut.isEmpty() ? standardShortcut(tool.objectName) : tool.shortcut;
        action->setShortcut(key);
        action->setToolTip(toolTipOf(tool, key));
        action->setEnabled(tool.enabled);
        // With the dialog as context, the connection ends when the dialog is destroyed.
        if (tool.run)
            connect(action, &QAction::triggered, this, tool.run);
        else
            connect(action, &QAction::triggered, this, &QDialog::reject);
    }
}

void ListWindow::addPeriodBar(const QDate& start, const QDate& end, std::function<void()> search)
{
    // Kept for eventFilter, which runs it on Enter.
    m_search = std::move(search);
    auto dateEdit = [this](const char* name, const QDate& date) {
        auto* edit = new DayEdit(this, date);
        edit->setObjectName(QLatin1String(name));
        // Routes the dates' key presses through eventFilter before the edits handle them.
        edit->installEventFilter(this);
        return edit;
    };
    m_toolBar->addSeparator();
    m_startDate = dateEdit("sDate", start);
    m_endDate = dateEdit("eDate", end);
    m_toolBar->addWidget(new QLabel(QStringLiteral(" 기간 "), this));
    m_toolBar->addWidget(m_startDate);
    m_toolBar->addWidget(new QLabel(QStringLiteral(" ~ "), this));
    m_toolBar->addWidget(m_endDate);
    // The counter follows the dates on the toolbar.
    addCountLabel();
}

void ListWindow::addCountLabel()
{
    // A window has at most one counter label; showCount creates it on demand.
    if (m_countLabel)
        return;
    m_countLabel = new QLabel(this);
    m_countLabel->setObjectName(QStringLiteral("lblCount"));
    m_countLabel->setContentsMargins(16, 0, 0, 0);
    m_toolBar->addWidget(m_countLabel);
}

void ListWindow::showCount(int rows)
{
    addCountLabel();
    // 25 rows show as "자료수 : 25".
    m_countLabel->setText(QStringLiteral("자료수 : %1").arg(rows));
}

void ListWindow::setGridModel(QAbstractItemModel* model, const QStringList& fieldNames,
                              const QString& layoutSection, GridCommands keys)
{
    // A catalogue model goes through setCatalogueModel, so that catalogueModel() later returns it
    // for selectKey.
    if (auto* catalogue = qobject_cast<CatalogueQueryModel*>(model))
        m_grid->setCatalogueModel(catalogue);
    else
        m_grid->setModel(model);
    m_fieldNames = fieldNames;
    m_layoutSection = layoutSection;
    GridKeys::install(m_grid, std::move(keys));
    m_body->addWidget(m_grid);
    // Restores only when a section is named and the settings file exists.
    if (!m_layoutSection.isEmpty() && QFileInfo::exists(settingsPath()))
        GridLayouts::restore(*m_grid, m_fieldNames, IniFile(settingsPath()), m_layoutSection);
    m_grid->setFocus();
}

void ListWindow::selectRow(int row, int fallbackRow)
{
    const QAbstractItemModel* model = m_grid->model();
    const int rows = model ? model->rowCount() : 0;
    if (rows == 0)
        return;
    // With 10 rows and row 12: fallback 15 clamps to 9, fallback -1 gives the last row 9, and
    // fallback 3 gives 3.
    if (row < 0 || row >= rows)
        row = fallbackRow >= 0 ? qMin(fallbackRow, rows - 1) : rows - 1;
    m_grid->goToRow(row);
}

void ListWindow::selectKey(qint64 key, int fallbackRow)
{
    const CatalogueQueryModel* model = m_grid->catalogueModel();
    // Key 0 or a grid without a catalogue model goes straight to the fallback.
    selectRow(model && key != 0 ? model->rowOfKey(key) : -1, fallbackRow);
}

void ListWindow::maximise()
{
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    // Without a window manager maximising does nothing; cover the screen anyway.
    if (const QScreen* current = parentWidget() ? parentWidget()->screen() : screen())
        setGeometry(current->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
}

QString ListWindow::settingsPath() const
{
    return ProgramFiles::settingsFile(m_programFolder);
}

void ListWindow::saveLayout()
{
    // Without a section or a model there is nothing to save.
    if (m_layoutSection.isEmpty() || !m_grid->model())
        return;
    IniFile settings(settingsPath());
    // A failed write is not reported; the file stays as it was.
    GridLayouts::save(*m_grid, m_fieldNames, settings, m_layoutSection);
}

void ListWindow::done(int result)
{
    // Saving before QDialog::done covers accept, reject and Esc alike.
    saveLayout();
    QDialog::done(result);
}

bool ListWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_startDate || watched == m_endDate)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter without a search falls through to the default handling.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_search) {
            // The search runs only when the date entry checks out; Enter is consumed either way.
            if (static_cast<DayEdit*>(watched)->checkEntry())
                m_search();
            return true;
        }
        // Esc leaves the date for the list; Esc there closes the window.
        if (key == Qt::Key_Escape) {
            m_grid->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    // Every other event goes to the default handling.
    return QDialog::eventFilter(watched, event);
}
