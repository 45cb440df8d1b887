#include "ScriptedDialogs.h"

ScriptedDialogs* ScriptedDialogs::install()
{
    auto dialogs = std::make_unique<ScriptedDialogs>();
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

bool ScriptedDialogs::askYesNo(QWidget*, const QString& text, const QString&)
{
    m_shown.append({QStringLiteral("ask"), text, QString()});
    return m_answers.isEmpty() ? false : m_answers.dequeue();
}

void ScriptedDialogs::inform(QWidget*, const QString& text, const QString& title)
{
    m_shown.append({QStringLiteral("inform"), text, title});
}

void ScriptedDialogs::warn(QWidget*, const QString& text, const QString& title)
{
    m_shown.append({QStringLiteral("warn"), text, title});
}

void ScriptedDialogs::error(QWidget*, const QString& text, const QString& title)
{
    m_shown.append({QStringLiteral("error"), text, title});
}

std::optional<QString> ScriptedDialogs::inputText(QWidget*, const QString&, const QString& label,
                                                  const QString&, bool)
{
    m_shown.append({QStringLiteral("input"), label, QString()});
    return m_inputs.isEmpty() ? std::nullopt : m_inputs.dequeue();
}

QString ScriptedDialogs::nextFile()
{
    return m_files.isEmpty() ? QString() : m_files.dequeue();
}

QString ScriptedDialogs::chooseOpenFile(QWidget*, const QString& caption, const QString&, const QString&)
{
    m_shown.append({QStringLiteral("open"), caption, QString()});
    return nextFile();
}

QString ScriptedDialogs::chooseSaveFile(QWidget*, const QString& caption, const QString&, const QString&)
{
    m_shown.append({QStringLiteral("save"), caption, QString()});
    return nextFile();
}

QString ScriptedDialogs::chooseFolder(QWidget*, const QString& caption, const QString&)
{
    m_shown.append({QStringLiteral("folder"), caption, QString()});
    return nextFile();
}
