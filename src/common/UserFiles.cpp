#include "UserFiles.h"

#include <QFile>
#include <optional>
#include <sys/stat.h>

namespace {

std::optional<mode_t>& usersMask()
{
    static std::optional<mode_t> mask;
    return mask;
}

// Without keepProgramFilesPrivate (a test, a tool) the umask in force is the user's.
mode_t currentMask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

} // namespace

namespace UserFiles {

void keepProgramFilesPrivate()
{
    const mode_t previous = ::umask(077);
    if (!usersMask())
        usersMask() = previous;
}

bool shareAsTheUsers(const QString& path)
{
    const mode_t mode = 0666 & ~usersMask().value_or(currentMask());
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

} // namespace UserFiles
