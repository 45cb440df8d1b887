#pragma once

#include <QLibrary>
#include <QStringList>
#include <memory>

// A service library loaded at run time from the program folder by its base
// name ("surem" is libsurem.so here, surem.dll on Windows), with its entry
// points resolved by name. A library that is missing or lacks an entry point
// counts as not loaded and none of its functions is ever called.
class ServiceLibrary
{
public:
    ServiceLibrary(QString programFolder, QString baseName, QStringList entryPoints);
    ~ServiceLibrary();
    ServiceLibrary(const ServiceLibrary&) = delete;
    ServiceLibrary& operator=(const ServiceLibrary&) = delete;

    // Loads the library (again); true when it and every entry point are there.
    bool load();
    bool isLoaded() const { return m_loaded; }
    // Why the last load failed (the loader's text or the missing entry points).
    const QString& loadError() const { return m_error; }
    // The file the library is loaded from, and the name to download it under.
    QString filePath() const;
    static QString fileName(const QString& baseName);

    template <typename Function> Function entry(const char* name) const
    {
        return reinterpret_cast<Function>(m_loaded ? m_library->resolve(name) : nullptr);
    }

    // A zero-terminated text from an out-buffer of `size` bytes: at most that
    // many bytes are read, whether the library wrote a terminator or not.
    static QString bufferText(const char* buffer, int size);

private:
    QString m_programFolder;
    QString m_baseName;
    QStringList m_entryPoints;
    std::unique_ptr<QLibrary> m_library;
    bool m_loaded = false;
    QString m_error;
};
