#pragma once

#include "reports/AnalysisKind.h"
#include "reports/AnalysisSession.h"
#include "shell/gui/ListWindow.h"

#include <optional>

class AnalysisPopup;
class QComboBox;
class QListWidget;
class QMenu;
class QProgressBar;
class TDm;

// "보고서": one of the nine analyses over a period in a grid, narrowed by
// range conditions on any column, sorted, summed, printed and exported; the
// kinds that list customers hand them on to text messages, e-mail and
// address labels. The grid's context menu holds the column commands.
class TFrmAnalyze : public ListWindow
{
    Q_OBJECT

public:
    TFrmAnalyze(TDm& dm, const QString& programFolder, QWidget* parent = nullptr);

    QComboBox* kindBox() const { return m_comboBox1; }
    QListWidget* conditionList() const { return m_listBox1; }
    QMenu* popupMenu() const;
    QAction* menuAction(const QString& objectName) const;
    AnalysisSession& session() { return m_session; }

    void btnFindClick();
    void ComboBox1Change();
    void menuFilterClick();
    void menuFilterClearClick();
    void menuSortClick(bool descending);
    void menuHideClick();
    void menuViewClick();
    void menuSumClick();
    void MenuFieldSaveClick();
    void BtnPrintClick();
    void btnSaveClick();
    void menuSuremClick();
    void menuEmailClick();
    void menuDmClick();

    // Works out which context menu entries apply now.
    void updatePopup();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildTools();
    // Runs the kind shown again (conditions or sort changed); kind 4 asks
    // for its designer each time.
    void RunSelectedKind();
    void runKind(AnalysisKind kind);
    // Kind 4's designer; false when the picker was cancelled or there is none.
    bool pickDesigner();
    // Enter in the kind list: runs the chosen kind unless it is shown, then
    // goes on to the grid.
    void kindListEnter();
    void ShowConditions();
    void SaveGridLayout();
    void showCount();
    void handOver(const QString& command, const QString& orderField);
    std::optional<AnalysisKind> chosenKind() const;
    int selectedColumn() const;

    TDm& m_dm;
    QString m_programFolder;
    AnalysisSession m_session;
    std::optional<AnalysisKind> m_shownKind; // whose result the grid shows
    QComboBox* m_comboBox1 = nullptr;
    QListWidget* m_listBox1 = nullptr;
    QProgressBar* m_progressBar = nullptr;
    AnalysisPopup* m_popupMenu = nullptr;
};
