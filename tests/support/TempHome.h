#pragma once

#include <QDir>
#include <QTemporaryDir>

// A fresh program folder for one test, removed afterwards.
class TempHome
{
public:
    TempHome() = default;

    bool isValid() const { return m_dir.isValid(); }
    // The folder with a trailing separator, as the program folder is always written.
    QString path() const { return m_dir.path() + QLatin1Char('/'); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    QDir dir() const { return QDir(m_dir.path()); }

    // Writes a file below the folder (creating sub-folders); true on success.
    bool writeFile(const QString& name, const QByteArray& content) const;
    QByteArray readFile(const QString& name) const;

private:
    QTemporaryDir m_dir;
};
