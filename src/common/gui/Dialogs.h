#pragma once

#include <QString>
#include <memory>
#include <optional>

class QWidget;

// Every message, question, text input and file choice of the screens goes
// through here, so that tests can answer them without a modal box.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    virtual bool askYesNo(QWidget* parent, const QString& text, const QString& title = {}) = 0;
    virtual void inform(QWidget* parent, const QString& text, const QString& title = {}) = 0;
    virtual void warn(QWidget* parent, const QString& text, const QString& title = {}) = 0;
    virtual void error(QWidget* parent, const QString& text, const QString& title = {}) = 0;
    // std::nullopt when the user cancels.
    virtual std::optional<QString> inputText(QWidget* parent, const QString& title, const QString& label,
                                             const QString& initial = {}, bool secret = false)
        = 0;
    // Empty when the user cancels.
    virtual QString chooseOpenFile(QWidget* parent, const QString& caption, const QString& folder,
                                   const QString& filter)
        = 0;
    virtual QString chooseSaveFile(QWidget* parent, const QString& caption, const QString& path,
                                   const QString& filter)
        = 0;
    // A save box where the chosen file type matters: `chosenFilter` receives
    // the entry of `filter` (entries separated by ";;") the user picked. This
    // default takes the entry whose pattern the chosen name matches, else the
    // first one.
    virtual QString chooseSaveFileOfType(QWidget* parent, const QString& caption, const QString& path,
                                         const QString& filter, QString* chosenFilter);
    virtual QString chooseFolder(QWidget* parent, const QString& caption, const QString& folder) = 0;

    // The installed implementation; the message boxes of Qt until another is installed.
    static Dialogs& instance();
    static void install(std::unique_ptr<Dialogs> dialogs);
};
