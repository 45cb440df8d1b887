#pragma once

#include "common/gui/Dialogs.h"

#include <QQueue>
#include <QStringList>

// Records every box the screens show and answers from queues the test fills.
// An unexpected question (empty queue) fails the answer with "No" / cancel.
class ScriptedDialogs : public Dialogs
{
public:
    struct Shown
    {
        QString kind; // "ask", "inform", "warn", "error", "input", "open", "save", "folder"
        QString text;
        QString title; // of messages; empty when the screen gave none
        QString details = {}; // of messages: the library's words a message box shows on request
        QString filter = {}; // of file choices
    };

    // Installs a fresh instance and returns it (owned by Dialogs).
    static ScriptedDialogs* install();

    void setNextAnswer(bool yes) { m_answers.enqueue(yes); }
    void setNextInput(std::optional<QString> text) { m_inputs.enqueue(std::move(text)); }
    void setNextFile(const QString& path) { m_files.enqueue(path); }

    const QList<Shown>& shown() const { return m_shown; }
    QStringList texts() const;
    QString lastText() const { return m_shown.isEmpty() ? QString() : m_shown.last().text; }
    void clear() { m_shown.clear(); }

    bool askYesNo(QWidget*, const QString& text, const QString& title) override;
    void inform(QWidget*, const QString& text, const QString& title) override;
    void warn(QWidget*, const QString& text, const QString& title) override;
    void error(QWidget*, const QString& text, const QString& title) override;
    std::optional<QString> inputText(QWidget*, const QString& title, const QString& label,
                                     const QString& initial, bool secret) override;
    QString chooseOpenFile(QWidget*, const QString& caption, const QString& folder,
                           const QString& filter) override;
    QString chooseSaveFile(QWidget*, const QString& caption, const QString& path,
                           const QString& filter) override;
    QString chooseFolder(QWidget*, const QString& caption, const QString& folder) override;

private:
    QString nextFile();
    void message(const QString& kind, const QString& text, const QString& title);

    QList<Shown> m_shown;
    QQueue<bool> m_answers;
    QQueue<std::optional<QString>> m_inputs;
    QQueue<QString> m_files;
};
