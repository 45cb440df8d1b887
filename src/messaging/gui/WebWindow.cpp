#include "WebWindow.h"

#include "common/FilePath.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QOpenGLContext>
#include <dlfcn.h>

// QtGui's own setter of the context every window's context shares with
// (exported, declared in its private header).
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace {

// WebEngine draws in contexts that share with one made by the application;
// the application makes it at start only when Qt::AA_ShareOpenGLContexts
// was set before it existed, which would cost every start an OpenGL context
// (software-rendered here, ~120 ms and ~55 MB). It is made here, the first
// time a page is shown, before WebEngine is loaded: without it WebEngine
// loaded after the application crashes.
void prepareSharedContext()
{
    if (QOpenGLContext::globalShareContext())
        return;
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    // Without OpenGL WebEngine falls back to drawing in software.
    if (context->create())
        qt_gl_set_global_share_context(context);
}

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
    prepareSharedContext();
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
        return Status::failure(
            QStringLiteral("웹 페이지 창을 열 수 없습니다. 프로그램을 다시 설치해 주세요.\n\n%1").arg(error));
    run(parent, url, contentType, body);
    return Status::success();
}

} // namespace WebWindow
