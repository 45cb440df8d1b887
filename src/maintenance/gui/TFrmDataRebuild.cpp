/*
 * Builds the "정리" dialog with one progress bar. A click closes the data module and runs
 * TableRebuild on the SQLite file in a background job. When the job ends, the tables are reopened
 * and the result is reported.
 */
#include "TFrmDataRebuild.h"

#include "common/BackgroundJob.h"
#include "common/gui/Dialogs.h"
#include "data/DataStore.h"
#include "data/TDm.h"
#include "maintenance/TableRebuild.h"
#include "settings/ProgramFolders.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TFrmDataRebuild::TFrmDataRebuild(TDm& dm, QWidget* parent, std::function<void()> tablesReopened)
    : MaintenanceDialog(QStringLiteral("자료 정리"), parent)
    , m_dm(dm)
    , m_tablesReopened(std::move(tablesReopened))
{
    auto* content = new QVBoxLayout;
    content->addWidget(new QLabel(QStringLiteral("데이터를 검사하고 최적화합니다."), this));
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("ProgressBar1"));
    m_progressBar->setRange(0, TableRebuild::progressMaximum);
    m_progressBar->setValue(0);
    content->addWidget(m_progressBar);
    addButtons(content, QStringLiteral("정리"), QStringLiteral("btnRebuild"), [this] { btnRebuildClick(); });
    resize(360, 120);
}

void TFrmDataRebuild::btnRebuildClick()
{
    setWorking(true);
    m_progressBar->setValue(0);
    // The module is closed before the job starts, so the rebuild works on the file without the GUI
    // connection holding it open.
    m_dm.close();
    // Progress arrives as events, after this connection is in place.
    const BackgroundJob* job = BackgroundJob::start<Status>(
        this,
        [database = DataStore::sqlitePath(ProgramFolders::DataFolder())](JobControl& job) {
            return TableRebuild::run(
                database, [&job](int value) { job.progress(value, TableRebuild::progressMaximum); });
        },
        [this](const Status& rebuilt) { rebuildEnded(rebuilt); });
    connect(job, &BackgroundJob::progressed, m_progressBar, &QProgressBar::setValue);
}

void TFrmDataRebuild::rebuildEnded(const Status& rebuilt)
{
    // The tables are reopened whether or not the rebuild succeeded, and m_tablesReopened runs in
    // both cases.
    QString reopenError;
    const bool reopened = m_dm.open(&reopenError);
    if (m_tablesReopened)
        m_tablesReopened();
    setWorking(false);
    // A rebuild error is reported first. The reopen error is shown only when the rebuild itself
    // went well.
    if (!rebuilt)
        Dialogs::instance().error(this, rebuilt.error());
    else if (!reopened)
        Dialogs::instance().error(this, reopenError);
    else
        Dialogs::instance().inform(this, QStringLiteral("완료되었습니다."));
}
