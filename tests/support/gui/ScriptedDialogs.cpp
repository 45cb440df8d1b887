/*
 * Stands in for the real dialogs in tests: each box or file choice a screen asks for is appended
 * to m_shown as a Shown record, then answered from the queue that the test filled through
 * setNextAnswer, setNextInput or setNextFile. The four message boxes go through message(), which
 * splits the text into sentence and details with ErrorDetails. An empty queue answers false,
 * nullopt or an empty path.
 */
#include "ScriptedDialogs.h"

#include "common/ErrorDetails.h"

ScriptedDialogs* ScriptedDialogs::install()
{
    auto dialogs = std::make_unique<ScriptedDialogs>();
    // The raw pointer is taken before the move, because `dialogs` is empty once Dialogs owns the
    // instance.
    ScriptedDialogs* raw = dialogs.get();
    Dialogs::install(std::move(dialogs));
    return raw;
}

QStringList ScriptedDialogs::texts() const
{
    QStringList all;
    for (const Shown& s : m_shown)
        all << s.text;
    return all;
}

// Recorded as the box shows it: the sentence, and the details apart.
void ScriptedDialogs::message(const QString& kind, const QString& text, const QString& title)
{
    m_shown.append({kind, ErrorDetails::sentence(text), title, ErrorDetails::details(text)});
}

bool ScriptedDialogs::askYesNo(QWidget*, const QString& text, const QString&)
{
    message(QStringLiteral("ask"), text, QString());
    // With no queued answer the question counts as answered "No".
    return m_answers.isEmpty() ? false : m_answers.dequeue();
}

void ScriptedDialogs::inform(QWidget*, const QString& text, const QString& title)
{
    message(QStringLiteral("inform"), text, title);
}

void ScriptedDialogs::warn(QWidget*, const QString& text, const QString& title)
{
    message(QStringLiteral("warn"), text, title);
}

void ScriptedDialogs::error(QWidget*, const QString& text, const QString& title)
{
    message(QStringLiteral("error"), text, title);
}

std::optional<QString> ScriptedDialogs::inputText(QWidget*, const QString&, const QString& label,
                                                  const QString&, bool)
{
    // The label, not the title, is recorded as the text; title and details stay empty.
    m_shown.append({QStringLiteral("input"), label, QString()});
    return m_inputs.isEmpty() ? std::nullopt : m_inputs.dequeue();
}

QString ScriptedDialogs::nextFile()
{
    // Open, save and folder choices share this one queue, so a test queues paths in the order the
    // screen asks for them.
    return m_files.isEmpty() ? QString() : m_files.dequeue();
}

QString ScriptedDialogs::chooseOpenFile(QWidget*, const QString& caption, const QString&,
                                        const QString& filter)
{
    m_shown.append({QStringLiteral("open"), caption, QString(), QString(), filter});
    return nextFile();
}

QString ScriptedDialogs::chooseSaveFile(QWidget*, const QString& caption, const QString&,
                                        const QString& filter)
{
    m_shown.append({QStringLiteral("save"), caption, QString(), QString(), filter});
    return nextFile();
}

QString ScriptedDialogs::chooseFolder(QWidget*, const QString& caption, const QString&)
{
    m_shown.append({QStringLiteral("folder"), caption, QString()});
    return nextFile();
}
