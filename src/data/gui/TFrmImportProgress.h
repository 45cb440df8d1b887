#pragma once

#include "data/ParadoxImport.h"

#include <QDialog>

class QLabel;
class QProgressBar;

// Shows which table of an older data folder is being copied and how many of
// its rows are done. It has no cancel button: the import runs to its end.
class TFrmImportProgress : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmImportProgress(QWidget* parent = nullptr);

    // An import that reports its progress through the function it is given.
    using Import
        = std::function<Result<ParadoxImportReport>(std::function<void(const ParadoxImportProgress&)>)>;
    // Runs `import` on a thread of its own while the window, modal, shows how
    // far it got; returns its result once it has ended and the window closed.
    Result<ParadoxImportReport> runImport(const Import& import);
    void showProgress(const ParadoxImportProgress& progress);

    QString tableText() const;
    QString rowsText() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Closes the window once the import has ended.
    void finish();

    QLabel* m_tableLabel = nullptr;
    QLabel* m_rowsLabel = nullptr;
    QProgressBar* m_rowsProgressBar = nullptr;
    bool m_finished = false;
};
