/*
 * Shows the state of an archive job in a grid with a path label, whole-job and per-file gauges and
 * a list of started files, plus an optional red photo note and a status bar below. showProgress()
 * is the one entry for reports. The report's stage decides what the list and the status bar do,
 * and both gauges take the report's percentages every time. clear() resets the list, the gauges
 * and the message, and it also runs at construction. The accessors read the widgets back.
 */
#include "ArchiveProgressView.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QStatusBar>
#include <QVBoxLayout>

ArchiveProgressView::ArchiveProgressView(const QString& listCaption, const QString& workingText,
                                         bool photoNote, QWidget* parent)
    : QWidget(parent)
    , m_workingText(workingText)
{
    auto* grid = new QGridLayout;
    m_pathLabel = new QLabel(this);
    m_pathLabel->setObjectName(QStringLiteral("Label8"));
    // The path can be selected and copied but not edited.
    m_pathLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_totalGauge = new QProgressBar(this);
    m_totalGauge->setObjectName(QStringLiteral("Gauge2"));
    m_fileGauge = new QProgressBar(this);
    m_fileGauge->setObjectName(QStringLiteral("Gauge1"));
    grid->addWidget(new QLabel(QStringLiteral("저장경로"), this), 0, 0);
    grid->addWidget(m_pathLabel, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("전체"), this), 1, 0);
    grid->addWidget(m_totalGauge, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("파일"), this), 2, 0);
    grid->addWidget(m_fileGauge, 2, 1);
    grid->addWidget(new QLabel(listCaption, this), 3, 0, Qt::AlignTop);
    m_fileList = new QListWidget(this);
    m_fileList->setObjectName(QStringLiteral("ListBox1"));
    // The list never takes keyboard focus, so focus stays with the dialog's buttons.
    m_fileList->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(m_fileList, 3, 1);
    grid->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(grid);
    if (photoNote) {
        auto* note = new QLabel(QStringLiteral("고객 사진 정보는 백업하지 않습니다."), this);
        note->setObjectName(QStringLiteral("photoNote"));
        note->setStyleSheet(QStringLiteral("color: red;"));
        layout->addWidget(note);
    }
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->setSizeGripEnabled(false);
    layout->addWidget(m_statusBar);
    // Starts with an empty list and both gauges at 0; QProgressBar's default range of 0 to 100
    // holds the percentages.
    clear();
}

void ArchiveProgressView::setArchivePath(const QString& path)
{
    m_pathLabel->setText(path);
}

void ArchiveProgressView::clear()
{
    m_fileList->clear();
    m_totalGauge->setValue(0);
    m_fileGauge->setValue(0);
    m_statusBar->clearMessage();
}

void ArchiveProgressView::showProgress(const ArchiveProgress& progress)
{
    switch (progress.stage) {
    case ArchiveProgress::Stage::FileStarted:
        m_fileList->addItem(progress.fileName);
        // The newest file becomes the current row.
        m_fileList->setCurrentRow(m_fileList->count() - 1);
        // With workingText " 파일 압축중...", a file Customer.DB reads " Customer.DB 파일 압축중...".
        setStatus(QLatin1Char(' ') + progress.fileName + m_workingText);
        break;
    case ArchiveProgress::Stage::Saving:
        setStatus(QStringLiteral("압축 파일 저장 중입니다.  잠시만 기다려 주세요."));
        break;
    case ArchiveProgress::Stage::Finished:
        setStatus({});
        break;
    // Working only moves the gauges.
    case ArchiveProgress::Stage::Working:
        break;
    }
    // Both gauges follow every report, whatever its stage.
    m_fileGauge->setValue(progress.filePercent);
    m_totalGauge->setValue(progress.totalPercent);
}

void ArchiveProgressView::setStatus(const QString& text)
{
    m_statusBar->showMessage(text);
}

QString ArchiveProgressView::archivePathText() const
{
    return m_pathLabel->text();
}

QString ArchiveProgressView::statusText() const
{
    return m_statusBar->currentMessage();
}

// Names come back in the order their files started.
QStringList ArchiveProgressView::files() const
{
    QStringList names;
    for (int i = 0; i < m_fileList->count(); ++i)
        names << m_fileList->item(i)->text();
    return names;
}

int ArchiveProgressView::totalPercent() const
{
    return m_totalGauge->value();
}

int ArchiveProgressView::filePercent() const
{
    return m_fileGauge->value();
}
