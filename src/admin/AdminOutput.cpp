/*
 * Sends results to standard output one line at a time, and messages and the progress bar to
 * standard error. The bar is drawn only when standard error is a terminal and is redrawn in place
 * with a carriage return. A message first ends any bar with a newline, so the two never share a
 * line.
 */
#include "AdminOutput.h"

#include <cstdio>
#include <unistd.h>

namespace {

constexpr int barWidth = 30;

} // namespace

AdminOutput::AdminOutput()
    : m_out(stdout)
    , m_err(stderr)
    , m_terminal(::isatty(STDERR_FILENO) == 1)
{
}

void AdminOutput::result(const QString& line)
{
    m_out << line << '\n';
    m_out.flush();
}

void AdminOutput::message(const QString& text)
{
    endProgress();
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_err << lines.trimmed() << '\n';
    m_err.flush();
}

ArchiveProgressCallback AdminOutput::progressBar(const QString& label)
{
    if (!m_terminal)
        return {};
    return [this, label](const ArchiveProgress& p) {
        if (p.stage == ArchiveProgress::Stage::Finished)
            endProgress();
        else
            draw(label, p.fileName, p.totalPercent);
    };
}

void AdminOutput::showStep(const QString& label, int value, int maximum)
{
    // A maximum of 0 or less is shown as 100%.
    if (m_terminal)
        draw(label, {}, maximum > 0 ? value * 100 / maximum : 100);
}

void AdminOutput::draw(const QString& label, const QString& detail, int percent)
{
    // For example, 50% fills 15 of 30 cells; out-of-range values are clamped for the bar but
    // printed as given.
    const int filled = qBound(0, percent, 100) * barWidth / 100;
    m_err << '\r' << label << ' ' << detail.left(24).leftJustified(24) << " ["
          << QString(filled, QLatin1Char('#')) << QString(barWidth - filled, QLatin1Char('-')) << "] "
          << QString::number(percent).rightJustified(3) << '%';
    m_err.flush();
    m_barShown = true;
}

void AdminOutput::endProgress()
{
    if (!m_barShown)
        return;
    m_err << '\n';
    m_err.flush();
    m_barShown = false;
}
