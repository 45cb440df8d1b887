#include "TFrmDataRebuild.h"

#include "BackgroundJob.h"
#include "app/ProgramFolders.h"
#include "common/gui/ButtonRow.h"
#include "common/gui/Dialogs.h"
#include "data/DataStore.h"
#include "data/TDm.h"
#include "maintenance/TableRebuild.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TFrmDataRebuild::TFrmDataRebuild(TDm& dm, QWidget* parent, std::function<void()> tablesReopened)
    : QDialog(parent)
    , m_dm(dm)
    , m_tablesReopened(std::move(tablesReopened))
{
    setWindowTitle(QStringLiteral("자료 정리"));
    auto* content = new QVBoxLayout;
    content->addWidget(new QLabel(QStringLiteral("데이터를 검사하고 최적화합니다."), this));
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("ProgressBar1"));
    m_progressBar->setRange(0, TableRebuild::progressMaximum);
    m_progressBar->setValue(0);
    content->addWidget(m_progressBar);
    const ButtonRow row = ButtonRow::below(this, content, QStringLiteral("정리"), QStringLiteral("닫기"));
    m_btnRebuild = row.confirm;
    m_btnRebuild->setObjectName(QStringLiteral("btnRebuild"));
    m_btnClose = row.cancel;
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_btnRebuild->setAutoDefault(true);
    m_btnClose->setAutoDefault(true);
    connect(m_btnRebuild, &QPushButton::clicked, this, &TFrmDataRebuild::btnRebuildClick);
    connect(m_btnClose, &QPushButton::clicked, this, &TFrmDataRebuild::reject);
    m_btnRebuild->setFocus();
    resize(360, 120);
}

void TFrmDataRebuild::btnRebuildClick()
{
    if (m_working)
        return;
    m_working = true;
    m_btnRebuild->setEnabled(false);
    m_btnClose->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_progressBar->setValue(0);

    m_dm.close();
    const QString database = DataStore::sqlitePath(ProgramFolders::DataFolder());
    const std::function<void(const int&)> shown = BackgroundJob::onReceiverThread<int>(
        m_progressBar, [this](const int& v) { m_progressBar->setValue(v); });
    const Status rebuilt = BackgroundJob::run<Status>(
        [database, shown] { return TableRebuild::run(database, [shown](int v) { shown(v); }); });
    QString reopenError;
    const bool reopened = m_dm.open(&reopenError);
    if (m_tablesReopened)
        m_tablesReopened();

    QApplication::restoreOverrideCursor();
    m_working = false;
    m_btnRebuild->setEnabled(true);
    m_btnClose->setEnabled(true);
    m_btnRebuild->setFocus();
    if (!rebuilt)
        Dialogs::instance().error(this, rebuilt.error());
    else if (!reopened)
        Dialogs::instance().error(this, reopenError);
    else
        Dialogs::instance().inform(this, QStringLiteral("완료되었습니다."));
}

void TFrmDataRebuild::reject()
{
    if (!m_working)
        QDialog::reject();
}
