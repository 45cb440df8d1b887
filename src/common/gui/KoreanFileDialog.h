#pragma once

#include <QString>
#include <memory>

class QFileDialog;
class QWidget;

// Qt's own file dialog, Korean whatever the system's language is: its texts
// come from Qt's Korean translations and its date column shows the program's
// date form ("2026-12-15 09:30") instead of the system locale's ("15 Dec").
namespace KoreanFileDialog {

// Empty when the user cancels.
QString openFile(QWidget* parent, const QString& caption, const QString& folder, const QString& filter);
// `chosenFilter`, when given, receives the filter entry the user picked.
QString saveFile(QWidget* parent, const QString& caption, const QString& path, const QString& filter,
                 QString* chosenFilter = nullptr);
QString folder(QWidget* parent, const QString& caption, const QString& folder);

// The dialog the functions above show, not yet shown.
std::unique_ptr<QFileDialog> make(QWidget* parent, const QString& caption, const QString& path,
                                  const QString& filter);

} // namespace KoreanFileDialog
