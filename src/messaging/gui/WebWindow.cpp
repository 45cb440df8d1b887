#include "WebWindow.h"

#include "common/FilePath.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <dlfcn.h>

namespace {

// The folder of the library this code is in: the web library is built and
// installed beside it (the program's folder when it is linked in statically).
QString ownLibraryFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&WebWindow::execPost), &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    return QCoreApplication::applicationDirPath();
}

WebWindow::ExecPostFunction resolveExecPost(QString& error)
{
    static WebWindow::ExecPostFunction resolved = nullptr;
    if (resolved)
        return resolved;
    for (const QString& folder : {ownLibraryFolder(), QCoreApplication::applicationDirPath()}) {
        QLibrary library(FilePath::join(folder, QStringLiteral("hanvara_web")));
        // The library stays loaded for the rest of the run, as WebEngine must.
        library.setLoadHints(QLibrary::PreventUnloadHint);
        if (!library.load()) {
            error = library.errorString();
            continue;
        }
        resolved = reinterpret_cast<WebWindow::ExecPostFunction>(library.resolve(WebWindow::execPostSymbol));
        if (resolved)
            return resolved;
        error = library.errorString();
    }
    return nullptr;
}

} // namespace

namespace WebWindow {

Status execPost(QWidget* parent, const QUrl& url, const QByteArray& contentType, const QByteArray& body)
{
    QString error;
    const ExecPostFunction run = resolveExecPost(error);
    if (!run)
        return Status::failure(QStringLiteral("웹 페이지 창을 열 수 없습니다. 프로그램을 다시 설치해 주세요.\n\n%1")
                                   .arg(error));
    run(parent, url, contentType, body);
    return Status::success();
}

} // namespace WebWindow
