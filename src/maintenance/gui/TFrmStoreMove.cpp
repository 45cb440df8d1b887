/*
 * Builds the store move dialog, which has a target field, a progress bar, a status line, a stop
 * button and "이전". The target text is parsed first. A background job then copies the open store
 * into that target, sending progress per table. The job pointer is kept while the copy runs so
 * that "중지" or Esc can cancel it. The result arrives in moveEnded either way.
 */
#include "TFrmStoreMove.h"

#include "common/BackgroundJob.h"
#include "common/gui/ButtonRow.h"
#include "common/gui/Dialogs.h"
#include "data/TDm.h"
#include "data/ThreadConnection.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TFrmStoreMove::TFrmStoreMove(TDm& dm, QWidget* parent)
    : MaintenanceDialog(QStringLiteral("자료 이전"), parent)
    , m_dm(dm)
{
    auto* content = new QVBoxLayout;
    auto* form = new QFormLayout;
    // This label shows where the current data lives, read once when the dialog is built.
    form->addRow(QStringLiteral("지금 자료"),
                 new QLabel(StoreCopyTarget::of(dm.database()).description(), this));
    m_edTarget = new QLineEdit(this);
    m_edTarget->setObjectName(QStringLiteral("edTarget"));
    m_edTarget->setPlaceholderText(QStringLiteral("postgres://사용자@서버:5432/데이터베이스 또는 빈 폴더"));
    form->addRow(QStringLiteral("옮겨 갈 곳"), m_edTarget);
    content->addLayout(form);
    content->addWidget(new QLabel(QStringLiteral("옮겨 갈 곳은 비어 있어야 합니다. 암호는 PostgreSQL의 "
                                                 "암호 파일(~/.pgpass)에 둡니다."),
                                  this));
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("ProgressBar1"));
    m_progressBar->setValue(0);
    content->addWidget(m_progressBar);
    m_lblStatus = new QLabel(this);
    content->addWidget(m_lblStatus);
    // The stop button is enabled only while a copy runs, between btnMoveClick and moveEnded.
    m_btnStop = ButtonRow::plainButton(QStringLiteral("중지"), this, QStringLiteral("btnStop"));
    m_btnStop->setEnabled(false);
    m_btnStop->setAutoDefault(true);
    connect(m_btnStop, &QPushButton::clicked, this, &TFrmStoreMove::stop);
    content->addWidget(m_btnStop, 0, Qt::AlignRight);
    addButtons(content, QStringLiteral("이전"), QStringLiteral("btnMove"), [this] { btnMoveClick(); });
    m_edTarget->setFocus();
    resize(520, 200);
}

void TFrmStoreMove::btnMoveClick()
{
    // A parse error is shown and focus goes back to the field, and no job starts.
    const Result<StoreCopyTarget> target = StoreCopyTarget::parse(m_edTarget->text());
    if (!target) {
        Dialogs::instance().error(this, target.error());
        m_edTarget->setFocus();
        return;
    }
    setWorking(true);
    m_btnStop->setEnabled(true);
    m_btnStop->setFocus();
    m_progressBar->setValue(0);
    m_lblStatus->clear();
    m_job = BackgroundJob::start<Result<StoreCopyResult>>(
        this,
        [connection = m_dm.database().connectionName(), to = *target](JobControl& job) {
            const ThreadConnection own(connection);
            if (!own.status())
                return Result<StoreCopyResult>::failure(own.status().error());
            return StoreCopy::copyTo(
                own.database(), to,
                [&job](const StoreCopyProgress& p) {
                    // Row counts are narrowed to int for the progress signal. The table name
                    // travels with them for the status line.
                    job.progress(int(p.rowsDone), int(p.rowCount), p.table);
                },
                job.stopRequest());
        },
        [this, description = target->description()](const Result<StoreCopyResult>& copied) {
            moveEnded(copied, description);
        });
    // The connection is made right after start, which matches the progress-as-events pattern in
    // the rebuild dialog.
    connect(m_job, &BackgroundJob::progressed, this, &TFrmStoreMove::showProgress);
}

void TFrmStoreMove::showProgress(int value, int maximum, const QString& table)
{
    // A maximum of 0 would give a 0..0 range, which shows as a busy bar. With qMax the range is
    // 0..1, so for an empty table the bar reads 0 of 1.
    m_progressBar->setRange(0, qMax(1, maximum));
    m_progressBar->setValue(value);
    m_lblStatus->setText(QStringLiteral("%1 옮기는 중... (%2 / %3)").arg(table).arg(value).arg(maximum));
}

void TFrmStoreMove::moveEnded(const Result<StoreCopyResult>& copied, const QString& target)
{
    // The pointer is cleared first, so a later stop() has no job to cancel.
    m_job = nullptr;
    m_btnStop->setEnabled(false);
    setWorking(false);
    if (!copied) {
        m_lblStatus->setText(QStringLiteral("이전하지 못했습니다."));
        Dialogs::instance().error(
            this, QStringLiteral("자료를 옮기지 못했습니다. 옮겨 갈 곳은 그대로입니다.\n") + copied.error());
        return;
    }
    // On success the bar is filled whatever the last progress value was.
    m_progressBar->setValue(m_progressBar->maximum());
    m_lblStatus->setText(StoreCopy::doneText(*copied));
    Dialogs::instance().inform(this,
                               StoreCopy::doneText(*copied) + QStringLiteral("\n") + target
                                   + QStringLiteral("\n\n이 컴퓨터가 옮긴 자료를 쓰게 하려면 "
                                                    "\"데이터베이스 연결\"에서 바꾸세요."));
}

void TFrmStoreMove::stop()
{
    // cancel only asks the copy to stop. The dialog stays in its working state until moveEnded
    // runs.
    if (m_job)
        m_job->cancel();
}

void TFrmStoreMove::reject()
{
    // Esc while the copy runs stops it (the result still arrives); the
    // window closes only when nothing runs.
    if (isWorking()) {
        stop();
        return;
    }
    MaintenanceDialog::reject();
}
