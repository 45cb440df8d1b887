#pragma once

#include <QDialog>
#include <QUrl>

class FileDownload;
class QLabel;
class QProgressBar;
class QPushButton;

// "DLL 다운받기": fetches a missing service library (and the files that go
// with it) from the maker's server into the program folder. Only a file
// that arrived whole over HTTPS is put in place; the dialog closes with OK
// when every file is there.
class TFrmDllDownLoad : public QDialog
{
    Q_OBJECT

public:
    struct File
    {
        QUrl url;
        QString fileName;
    };

    TFrmDllDownLoad(QString programFolder, QList<File> files, QWidget* parent = nullptr);

    QPushButton* downloadButton() const { return m_btnDownload; }
    void btnDownloadClick();

private:
    void startNext();

    QString m_programFolder;
    QList<File> m_files;
    int m_next = 0;
    FileDownload* m_download = nullptr;
    QLabel* m_lblFile = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_btnDownload = nullptr;
};
