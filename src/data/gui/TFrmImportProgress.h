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

    // Updates the window and lets it repaint; hand it to ParadoxImport.
    void showProgress(const ParadoxImportProgress& progress);
    std::function<void(const ParadoxImportProgress&)> callback();
    // Closes the window once the import has ended.
    void finish();

    QString tableText() const;
    QString rowsText() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* m_tableLabel = nullptr;
    QLabel* m_rowsLabel = nullptr;
    QProgressBar* m_rowsProgressBar = nullptr;
    bool m_finished = false;
};
