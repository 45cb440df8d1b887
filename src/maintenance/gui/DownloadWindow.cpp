/*
 * A dialog that downloads one file with FileDownload and shows the transfer: a progress bar sized
 * from the announced length, a colour-coded traffic log and a status panel. btnDownClick() builds
 * a new FileDownload from the configured server, the target's path and an optional extra CA file.
 * The download's signals then feed addLine, onStarted, onReceived and onFinished. onFinished
 * re-enables the button and, on success, runs the target's afterDownload step; the dialog closes
 * only when that step also succeeds.
 */
#include "DownloadWindow.h"

#include "common/gui/ButtonRow.h"
#include "common/gui/Dialogs.h"
#include "settings/ProgramFolders.h"
#include "settings/Settings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <climits>

namespace {

const QString messageTitle = QStringLiteral("Status Message");

// The settings are read on each call, so a changed server applies to the next click. Trailing
// slashes are cut so that the path's leading slash is the only one: a base "srv//" and
// "/zipcode/Zipcode.DB" join as "srv/zipcode/Zipcode.DB".
QUrl serverUrl(const QString& path)
{
    const Settings settings(ProgramFolders::programFolder());
    QString base = settings.readText(SettingsKeys::DownloadServer).trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return QUrl(base + path);
}

} // namespace

DownloadWindow::DownloadWindow(Target target, QWidget* parent)
    : QDialog(parent)
    , m_target(std::move(target))
{
    setWindowTitle(m_target.caption);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_btnDown = ButtonRow::plainButton(QStringLiteral("다운로드"), this, QStringLiteral("btnDown"));
    m_btnDown->setAutoDefault(true);
    connect(m_btnDown, &QPushButton::clicked, this, &DownloadWindow::btnDownClick);
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("ProgressBar1"));
    // A range of 0 to 1 at value 0 shows an empty bar until onStarted learns the size.
    m_progressBar->setRange(0, 1);
    m_progressBar->setValue(0);
    top->addWidget(m_btnDown);
    top->addWidget(m_progressBar, 1);
    layout->addLayout(top);
    m_log = new QListWidget(this);
    m_log->setObjectName(QStringLiteral("DebugListBox"));
    m_log->setFocusPolicy(Qt::NoFocus);
    // Items carry their own red or blue foreground; this keeps a selected item readable as white
    // on the highlight.
    m_log->setStyleSheet(
        QStringLiteral("QListWidget::item:selected { color: white; background: palette(highlight); }"));
    layout->addWidget(m_log, 1);
    auto* statusBar = new QStatusBar(this);
    statusBar->setObjectName(QStringLiteral("StatusBar1"));
    statusBar->setSizeGripEnabled(false);
    auto* caption = new QLabel(QStringLiteral("상태"), this);
    caption->setMinimumWidth(50);
    statusBar->addWidget(caption);
    m_statusPanel = new QLabel(this);
    m_statusPanel->setObjectName(QStringLiteral("statusPanel"));
    statusBar->addWidget(m_statusPanel, 1);
    layout->addWidget(statusBar);
    m_btnDown->setFocus();
    resize(480, 320);
}

bool DownloadWindow::isDownloading() const
{
    return m_download && m_download->isRunning();
}

void DownloadWindow::btnDownClick()
{
    if (isDownloading())
        return;
    // Only a finished download gets this far, so the old one is deleted before a new one takes its
    // place; on the first click it is null.
    delete m_download;
    m_download = new FileDownload(serverUrl(m_target.serverPath), m_target.targetPath, this);
    m_download->setExtraCaFile(
        Settings(ProgramFolders::programFolder()).readText(SettingsKeys::DownloadCaFile));
    // The signals are connected before start() so that no early signal is missed.
    connect(m_download, &FileDownload::logLine, this, &DownloadWindow::addLine);
    connect(m_download, &FileDownload::transferStarted, this, &DownloadWindow::onStarted);
    connect(m_download, &FileDownload::received, this, &DownloadWindow::onReceived);
    connect(m_download, &FileDownload::finished, this, &DownloadWindow::onFinished);
    // The button stays disabled until onFinished.
    m_btnDown->setEnabled(false);
    m_download->start();
}

void DownloadWindow::addLine(const QString& text, FileDownload::LineKind kind)
{
    const bool sent = kind == FileDownload::LineKind::Sent;
    QString line = text;
    // Sent lines get "->> " and show red; received lines get "<<- " and status lines no prefix,
    // both shown blue.
    if (kind != FileDownload::LineKind::Status)
        line.prepend(sent ? QStringLiteral("->> ") : QStringLiteral("<<- "));
    auto* item = new QListWidgetItem(line, m_log);
    item->setForeground(sent ? Qt::red : Qt::blue);
    m_log->setCurrentItem(item);
    // Status lines also replace the status panel's text.
    if (kind == FileDownload::LineKind::Status)
        m_statusPanel->setText(text);
}

void DownloadWindow::onStarted(qint64 announced)
{
    m_transfer.start(announced);
    // QProgressBar takes an int, so the size is clamped to 1..INT_MAX; an announced size of 0 or
    // less gives a range of 0 to 1.
    m_progressBar->setRange(0, int(qBound(qint64(1), announced, qint64(INT_MAX))));
    m_progressBar->setValue(0);
}

void DownloadWindow::onReceived(qint64 bytes)
{
    m_transfer.update(bytes);
    m_statusPanel->setText(m_transfer.panelText());
    // The value is held at the maximum: with a range of 0 to 1, 5000 bytes received sets 1, a full
    // bar.
    m_progressBar->setValue(int(qMin<qint64>(bytes, m_progressBar->maximum())));
}

void DownloadWindow::onFinished(const Status& result)
{
    m_progressBar->setValue(0);
    // start(0) resets the transfer figures for the next download.
    m_transfer.start(0);
    m_btnDown->setEnabled(true);
    m_btnDown->setFocus();
    Dialogs& dialogs = Dialogs::instance();
    if (!result) {
        // A failure whose text contains "302 Found" shows the full error; any other failure shows
        // the target's fixed failure text.
        if (result.error().contains(QLatin1String("302 Found")))
            dialogs.error(this, result.error(), QStringLiteral("Exception!"));
        else
            dialogs.inform(this, m_target.failedText, messageTitle);
        return;
    }
    m_statusPanel->setText(QStringLiteral("Transfer Complete."));
    if (m_target.afterDownload) {
        // A failing afterDownload leaves the dialog open with its error shown; the done text and
        // accept() follow only its success.
        if (Status s = m_target.afterDownload(); !s) {
            dialogs.error(this, s.error());
            return;
        }
    }
    dialogs.inform(this, m_target.doneText, messageTitle);
    accept();
}

QStringList DownloadWindow::logLines() const
{
    QStringList lines;
    for (int i = 0; i < m_log->count(); ++i)
        lines << m_log->item(i)->text();
    return lines;
}

QString DownloadWindow::statusText() const
{
    return m_statusPanel->text();
}
