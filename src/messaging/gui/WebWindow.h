#pragma once

#include "common/Result.h"

#include <QByteArray>
#include <QUrl>

class QWidget;

// Opens the web window. The window and Qt WebEngine live in their own library
// (libhanvara_web, beside the screens' library), loaded the first time a page
// is opened: linked into the program, WebEngine would cost every start an
// OpenGL context and tens of megabytes for a window most days never open.
namespace WebWindow {

// Shows the answer to a form post in the modal web window.
Status execPost(QWidget* parent, const QUrl& url, const QByteArray& contentType, const QByteArray& body);

// The exported entry point of the web library (declared here so both sides
// agree on its type).
using ExecPostFunction = int (*)(QWidget* parent, const QUrl& url, const QByteArray& contentType,
                                 const QByteArray& body);
inline constexpr const char* execPostSymbol = "hanvaraWebExecPost";

} // namespace WebWindow
