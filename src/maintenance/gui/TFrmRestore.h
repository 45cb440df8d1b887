#pragma once

#include <QDialog>
#include <functional>

class ArchiveProgressView;
class QPushButton;
class TDm;

// "자료 복구": after a confirmation and the choice of an archive, saves the
// current data into an "Auto_" archive, unpacks the chosen one beside the
// data folder, checks it, and puts it in place of the current data.
class TFrmRestore : public QDialog
{
    Q_OBJECT

public:
    // `dataReplaced` runs once other data is in place and open.
    TFrmRestore(TDm& dm, QWidget* parent = nullptr, std::function<void()> dataReplaced = {});

    ArchiveProgressView* progressView() const { return m_view; }
    QPushButton* restoreButton() const { return m_btnRestore; }

    void btnRestoreClick();

protected:
    void reject() override;

private:
    void restoreFrom(const QString& archive);
    void setWorking(bool working);
    void showStatus(const QString& text);

    TDm& m_dm;
    std::function<void()> m_dataReplaced;
    ArchiveProgressView* m_view = nullptr;
    QPushButton* m_btnRestore = nullptr;
    QPushButton* m_btnClose = nullptr;
    bool m_working = false;
};
