/*
 * A dialog that downloads a list of files, one after another, into the program folder. The button
 * starts the chain at the first file. startNext makes a FileDownload for the current file, and its
 * finished signal either moves on to the next file or stops at an error with the button enabled
 * again. m_download is set only while a transfer runs, which keeps a second click from starting a
 * parallel chain. The dialog accepts once the index passes the last file.
 */
#include "TFrmDllDownLoad.h"

#include "common/gui/ButtonRow.h"
#include "common/gui/DialogKeys.h"
#include "common/gui/Dialogs.h"
#include "maintenance/FileDownload.h"
#include "settings/Settings.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TFrmDllDownLoad::TFrmDllDownLoad(QString programFolder, QList<File> files, QWidget* parent)
    : QDialog(parent)
    , m_programFolder(std::move(programFolder))
    , m_files(std::move(files))
{
    setWindowTitle(QStringLiteral("DLL 다운받기"));
    auto* layout = new QVBoxLayout;
    layout->addWidget(new QLabel(QStringLiteral("필요한 DLL 파일이 없습니다."), this));
    m_lblFile = new QLabel(this);
    m_lblFile->setObjectName(QStringLiteral("lblFile"));
    layout->addWidget(m_lblFile);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progress"));
    // A range of 0 to 0 shows a busy bar until the transfer reports its size.
    m_progress->setRange(0, 0);
    m_progress->setValue(0);
    m_progress->setTextVisible(true);
    // %v shows the received byte count, not a percentage.
    m_progress->setFormat(QStringLiteral("%v"));
    m_progress->hide();
    layout->addWidget(m_progress);
    const ButtonRow buttons
        = ButtonRow::below(this, layout, QStringLiteral("DLL 전송받기"), QStringLiteral("닫기"));
    m_btnDownload = buttons.confirm;
    connect(m_btnDownload, &QPushButton::clicked, this, &TFrmDllDownLoad::btnDownloadClick);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    DialogKeys::install(this, m_btnDownload);
    m_btnDownload->setFocus();
}

void TFrmDllDownLoad::btnDownloadClick()
{
    // A click while a download is running is ignored.
    if (m_download)
        return;
    m_btnDownload->setEnabled(false);
    // Each start, a retry after an error included, begins again at the first file.
    m_next = 0;
    startNext();
}

void TFrmDllDownLoad::startNext()
{
    // After the last file, or at once when the list is empty, the dialog closes with OK.
    if (m_next >= m_files.size()) {
        accept();
        return;
    }
    const File& file = m_files.at(m_next);
    m_lblFile->setText(file.fileName);
    m_progress->show();
    m_progress->setRange(0, 0);
    m_download = new FileDownload(file.url, QDir(m_programFolder).absoluteFilePath(file.fileName), this);
    // The settings are read again for every file; an extra CA file is passed on only when one is
    // set.
    const QString caFile = Settings(m_programFolder).readText(SettingsKeys::DownloadCaFile);
    if (!caFile.isEmpty())
        m_download->setExtraCaFile(caFile);
    connect(m_download, &FileDownload::transferStarted, this, [this](qint64 size) {
        // An unknown size (zero or less) keeps the busy bar; sizes above INT_MAX are clamped to
        // fit the bar, as received byte counts are below.
        m_progress->setRange(0, size > 0 ? int(qMin<qint64>(size, INT_MAX)) : 0);
    });
    connect(m_download, &FileDownload::received, this,
            [this](qint64 bytes) { m_progress->setValue(int(qMin<qint64>(bytes, INT_MAX))); });
    connect(m_download, &FileDownload::finished, this, [this](const Status& result) {
        // deleteLater is used because the object is still emitting this signal.
        m_download->deleteLater();
        m_download = nullptr;
        if (!result) {
            Dialogs::instance().error(this, result.error());
            // After an error the chain stops; the button is enabled again, and a new click starts
            // over from the first file.
            m_btnDownload->setEnabled(true);
            return;
        }
        ++m_next;
        startNext();
    });
    m_download->start();
}
