#pragma once

#include <QElapsedTimer>
#include <QString>

// A progress line on stderr ("visits   1200000 / 2000000  60 %"), redrawn
// at most five times a second as the percentage changes, closed with the
// time taken.
class Progress
{
public:
    Progress(const QString& label, qint64 total, bool shown);

    void update(qint64 done);
    void finish();

private:
    void draw(qint64 done);

    QString m_label;
    qint64 m_total;
    bool m_shown;
    int m_lastPercent = -1;
    qint64 m_lastDrawMs = 0;
    QElapsedTimer m_timer;
};
