/*
 * Draws a one-line counter on stderr, each draw starting with a carriage return so that it
 * overwrites the last one; update() throttles, and draw() records when it drew and at what
 * percentage.
 */
#include "Progress.h"

#include <cstdio>

namespace {

constexpr qint64 redrawMs = 200;

} // namespace

Progress::Progress(const QString& label, qint64 total, bool shown)
    : m_label(label)
    , m_total(total)
    , m_shown(shown)
{
    m_timer.start();
}

void Progress::update(qint64 done)
{
    // The timer starts at construction and m_lastDrawMs starts at 0, so nothing is drawn in the
    // first 200 ms.
    if (!m_shown || m_timer.elapsed() - m_lastDrawMs < redrawMs)
        return;
    const int percent = m_total > 0 ? int(done * 100 / m_total) : 100;
    if (percent != m_lastPercent)
        draw(done);
}

void Progress::draw(qint64 done)
{
    m_lastPercent = m_total > 0 ? int(done * 100 / m_total) : 100;
    m_lastDrawMs = m_timer.elapsed();
    std::fprintf(stderr, "\r%-10s %10lld / %-10lld %3d %%", qPrintable(m_label), static_cast<long long>(done),
                 static_cast<long long>(m_total), m_lastPercent);
    std::fflush(stderr);
}

void Progress::finish()
{
    if (!m_shown)
        return;
    draw(m_total);
    std::fprintf(stderr, "  %.1f s\n", double(m_timer.elapsed()) / 1000.0);
}
