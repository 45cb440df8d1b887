/*
 * Declares the Dialogs implementation that Dialogs::instance() creates when none is installed;
 * each override shows a real modal Qt box, so tests install another Dialogs in its place.
 */
#pragma once

#include "Dialogs.h"

// The real dialogs: Qt's message, input and file boxes with Korean buttons.
class MessageBoxDialogs : public Dialogs
{
public:
    // Default arguments follow the static type: through a Dialogs reference the title may be left
    // out, through a MessageBoxDialogs it must be given.
    bool askYesNo(QWidget* parent, const QString& text, const QString& title) override;
    void inform(QWidget* parent, const QString& text, const QString& title) override;
    void warn(QWidget* parent, const QString& text, const QString& title) override;
    void error(QWidget* parent, const QString& text, const QString& title) override;
    std::optional<QString> inputText(QWidget* parent, const QString& title, const QString& label,
                                     const QString& initial, bool secret) override;
    QString chooseOpenFile(QWidget* parent, const QString& caption, const QString& folder,
                           const QString& filter) override;
    QString chooseSaveFile(QWidget* parent, const QString& caption, const QString& path,
                           const QString& filter) override;
    QString chooseSaveFileOfType(QWidget* parent, const QString& caption, const QString& path,
                                 const QString& filter, QString* chosenFilter) override;
    QString chooseFolder(QWidget* parent, const QString& caption, const QString& folder) override;
};
