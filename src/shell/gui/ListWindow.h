#pragma once

#include "common/gui/DayEdit.h"
#include "data/gui/GridKeys.h"

#include <QDialog>
#include <QKeySequence>
#include <QList>
#include <functional>

class DataGrid;
class QAbstractItemModel;
class QAction;
class QLabel;
class QToolBar;
class QVBoxLayout;

// One tool of a list window's toolbar. Without a command the tool closes
// the window; a tool whose screen is not there is added disabled.
struct ListTool
{
    QString caption;
    QString hint; // "\r\n" breaks lines, as the hints are written
    QString objectName;
    std::function<void()> run;
    bool enabled = true;
    // Empty: the standard key of its object name, if any (btnSearch F5,
    // btnSave Ctrl+S, btnPrint Ctrl+P), so that every tool is in reach of
    // the keyboard.
    QKeySequence shortcut = {};
};

// The frame of every list window: a toolbar built from a table of tools, an
// optional period bar with the "자료수 : " counter, one grid with the list
// keys (Insert, Enter, Delete, Space, Esc), the grid's column layout kept in
// the settings file by section, and reselecting a row after the list was
// read again. A subclass fills the grid's model and answers the commands.
class ListWindow : public QDialog
{
    Q_OBJECT

public:
    DataGrid* grid() const { return m_grid; }
    QToolBar* toolBar() const { return m_toolBar; }
    QAction* tool(const QString& objectName) const;
    // Null without a period bar.
    DayEdit* startDateEdit() const { return m_startDate; }
    DayEdit* endDateEdit() const { return m_endDate; }
    QLabel* countLabel() const { return m_countLabel; }

    void done(int result) override;

protected:
    ListWindow(const QString& title, const QString& programFolder, QWidget* parent);

    void addTools(const QList<ListTool>& tools);
    // Two dates after the tools; Enter in either runs `search`, Esc goes
    // back to the grid. Also adds the counter.
    void addPeriodBar(const QDate& start, const QDate& end, std::function<void()> search);
    void addCountLabel();
    void showCount(int rows);

    // The grid over a model: `fieldNames` in model order name the columns
    // in the layout section (empty section: no saved layout); the keys go
    // to the grid.
    void setGridModel(QAbstractItemModel* model, const QStringList& fieldNames, const QString& layoutSection,
                      GridCommands keys);
    // Makes `row` current, else the row at `fallbackRow` (clamped; below 0:
    // the last row), keeping the column; nothing when the grid is empty.
    void selectRow(int row, int fallbackRow);
    // The same by the counter value of a catalogue grid's row (0: none).
    void selectKey(qint64 key, int fallbackRow);
    // Covers the owner's screen, as a maximised window does.
    void maximise();

    QVBoxLayout* body() const { return m_body; }
    const QString& programFolder() const { return m_programFolder; }

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void saveLayout();
    QString settingsPath() const;

    QString m_programFolder;
    QToolBar* m_toolBar = nullptr;
    QVBoxLayout* m_body = nullptr;
    DataGrid* m_grid = nullptr;
    DayEdit* m_startDate = nullptr;
    DayEdit* m_endDate = nullptr;
    QLabel* m_countLabel = nullptr;
    std::function<void()> m_search;
    QStringList m_fieldNames;
    QString m_layoutSection;
};
