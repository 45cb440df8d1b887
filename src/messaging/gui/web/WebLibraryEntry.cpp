// The entry point of the web library, looked up by name when the web window
// is first needed (see WebWindow.h).
#include "messaging/gui/TFrmDspWeb.h"
#include "messaging/gui/WebWindow.h"

extern "C" Q_DECL_EXPORT int hanvaraWebExecPost(QWidget* parent, const QUrl& url, const QByteArray& contentType,
                                                const QByteArray& body)
{
    static_assert(std::is_same_v<decltype(&hanvaraWebExecPost), WebWindow::ExecPostFunction>);
    TFrmDspWeb web(parent);
    web.post(url, contentType, body);
    return web.exec();
}
