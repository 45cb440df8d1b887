#pragma once

#include <QString>

// A failure text for the screen keeps the library's own words (often
// English: "database or disk is full", "Not a zip archive") apart from its
// Korean sentence. They travel marked inside the text, through every Status
// and Result and every sentence put before or after them, and a message box
// shows them only as its details.
namespace ErrorDetails {

// `libraryText` marked as details, to be appended to a Korean sentence;
// empty when `libraryText` is empty.
QString mark(const QString& libraryText);
// The Korean sentence followed by the library's words as details.
QString withDetails(const QString& sentence, const QString& libraryText);
// The text without its details, as a screen shows it.
QString sentence(const QString& text);
// The marked details, one a line; empty when there are none.
QString details(const QString& text);

} // namespace ErrorDetails
