#pragma once

#include "maintenance/ArchiveProgress.h"

#include <QString>
#include <QTextStream>

// Results go to standard output, messages and the progress bar to standard
// error; the bar only when standard error is a terminal, so that a cron
// job's mail holds the messages alone.
class AdminOutput
{
public:
    AdminOutput();

    // A result line on standard output.
    void result(const QString& line);
    // A message on standard error; the "\r" line breaks of the program's
    // message boxes become line breaks.
    void message(const QString& text);

    bool showsProgress() const { return m_terminal; }
    // A progress callback that draws "label file [####----] 40%".
    ArchiveProgressCallback progressBar(const QString& label);
    // A bar for counted steps (value of maximum).
    void showStep(const QString& label, int value, int maximum);
    void endProgress();

private:
    void draw(const QString& label, const QString& detail, int percent);

    QTextStream m_out;
    QTextStream m_err;
    bool m_terminal = false;
    bool m_barShown = false;
};
