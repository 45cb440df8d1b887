#include "admin/AdminTool.h"

#include <QCoreApplication>
#include <sys/stat.h>

// hanvara-admin: the store's care from the command line (no display needed).
int main(int argc, char* argv[])
{
    // Whatever the tool writes (archives, the store) is for its user only.
    ::umask(077);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Hanvara"));
    return AdminTool::run(QCoreApplication::arguments());
}
