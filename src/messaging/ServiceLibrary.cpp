/*
 * Loads a run-time library by its full path in the program folder and checks that every named
 * entry point resolves, recording why loading failed. load() may be called again: it unloads any
 * earlier library and resets the state, so isLoaded() and loadError() always describe the last
 * attempt. bufferText turns a fixed-size out-buffer filled by the library into text.
 */
#include "ServiceLibrary.h"

#include "common/Cp949.h"

#include <QDir>
#include <QFileInfo>
#include <cstring>

ServiceLibrary::ServiceLibrary(QString programFolder, QString baseName, QStringList entryPoints)
    : m_programFolder(std::move(programFolder))
    , m_baseName(std::move(baseName))
    , m_entryPoints(std::move(entryPoints))
{
}

ServiceLibrary::~ServiceLibrary()
{
    if (m_library && m_library->isLoaded())
        m_library->unload();
}

QString ServiceLibrary::fileName(const QString& baseName)
{
#if defined(Q_OS_WIN)
    return baseName + QLatin1String(".dll");
#elif defined(Q_OS_MACOS)
    return QLatin1String("lib") + baseName + QLatin1String(".dylib");
#else
    return QLatin1String("lib") + baseName + QLatin1String(".so");
#endif
}

QString ServiceLibrary::filePath() const
{
    return QDir(m_programFolder).absoluteFilePath(fileName(m_baseName));
}

bool ServiceLibrary::load()
{
    if (m_library && m_library->isLoaded())
        m_library->unload();
    m_loaded = false;
    m_error.clear();
    // The full path of the file, so that no search path can put another
    // library in its place.
    m_library = std::make_unique<QLibrary>(filePath());
    // A missing file is reported by its file name rather than the loader's text, so the message
    // names the file that has to be fetched.
    if (!QFileInfo::exists(filePath()) || !m_library->load()) {
        m_error = QFileInfo::exists(filePath()) ? m_library->errorString()
                                                : QStringLiteral("%1 없음").arg(fileName(m_baseName));
        return false;
    }
    QStringList missing;
    for (const QString& name : std::as_const(m_entryPoints))
        if (!m_library->resolve(name.toLatin1().constData()))
            missing << name;
    // One missing entry point unloads the whole library and leaves m_loaded false, so entry()
    // hands out only null pointers.
    if (!missing.isEmpty()) {
        m_error = QStringLiteral("함수 없음: ") + missing.join(QLatin1String(", "));
        m_library->unload();
        return false;
    }
    m_loaded = true;
    return true;
}

QString ServiceLibrary::bufferText(const char* buffer, int size)
{
    // memchr scans at most `size` bytes; with no terminator, e.g. a completely filled 8-byte
    // buffer, all 8 bytes are decoded.
    const void* end = std::memchr(buffer, 0, size_t(size));
    const int length = end ? int(static_cast<const char*>(end) - buffer) : size;
    return Cp949::decode(QByteArray(buffer, length));
}
