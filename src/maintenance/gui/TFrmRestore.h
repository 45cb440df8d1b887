#pragma once

#include "MaintenanceDialog.h"

#include <memory>

class ArchiveProgressView;
class DataRestore;
class TDm;

// "자료 복구": after a confirmation and the choice of an archive, saves the
// current data into an "Auto_" archive, unpacks the chosen one beside the
// data folder, checks it, and puts it in place of the current data.
class TFrmRestore : public MaintenanceDialog
{
    Q_OBJECT

public:
    // `dataReplaced` runs once other data is in place and open.
    TFrmRestore(TDm& dm, QWidget* parent = nullptr, std::function<void()> dataReplaced = {});

    ArchiveProgressView* progressView() const { return m_view; }
    QPushButton* restoreButton() const { return confirmButton(); }

    void btnRestoreClick();

private:
    // The steps of a restore, each started when the one before ended well.
    void restoreFrom(const QString& archive);
    void stage(const std::shared_ptr<const DataRestore>& restore, const QString& archive);
    void moveIntoPlace(const std::shared_ptr<const DataRestore>& restore, int files);
    void failed(const QString& message);
    void showStatus(const QString& text);

    TDm& m_dm;
    std::function<void()> m_dataReplaced;
    ArchiveProgressView* m_view = nullptr;
};
