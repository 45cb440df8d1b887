/*
 * Keeps one installed Dialogs implementation, the Qt message-box one until install() replaces it,
 * and guesses the picked save filter from the chosen name.
 */
#include "Dialogs.h"

#include "MessageBoxDialogs.h"

#include <QStringList>

namespace {
std::unique_ptr<Dialogs>& installed()
{
    static std::unique_ptr<Dialogs> dialogs;
    return dialogs;
}
} // namespace

QString Dialogs::chooseSaveFileOfType(QWidget* parent, const QString& caption, const QString& path,
                                      const QString& filter, QString* chosenFilter)
{
    const QString fileName = chooseSaveFile(parent, caption, path, filter);
    const QStringList entries = filter.split(QStringLiteral(";;"));
    *chosenFilter = entries.value(0);
    for (const QString& entry : entries) {
        // Takes the pattern after the last "(*", less its closing parenthesis: for "CSV
        // (*.csv);;Text (*.txt)" and "a.TXT", ".txt" matches case-insensitively; with none
        // matching, the first entry stays.
        const qsizetype open = entry.lastIndexOf(QLatin1String("(*"));
        const QString suffix = entry.mid(open + 2).chopped(1); // "(*.csv)" -> ".csv"
        if (open >= 0 && fileName.endsWith(suffix, Qt::CaseInsensitive)) {
            *chosenFilter = entry;
            break;
        }
    }
    return fileName;
}

Dialogs& Dialogs::instance()
{
    if (!installed())
        installed() = std::make_unique<MessageBoxDialogs>();
    return *installed();
}

void Dialogs::install(std::unique_ptr<Dialogs> dialogs)
{
    // Destroys the previous implementation.
    installed() = std::move(dialogs);
}
