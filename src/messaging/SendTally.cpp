/*
 * Builds the closing sentences of a send run from its counts; finished gives the success text only
 * when no message failed or was left unsent.
 */
#include "SendTally.h"

QString SendTally::summary(const QString& done) const
{
    QString text
        = QStringLiteral("전체 %L1건 중 %L2건 %3, %L4건 실패").arg(total()).arg(sent).arg(done).arg(failed);
    if (notSent > 0)
        text += QStringLiteral(", %L1건 미발송").arg(notSent);
    return text + QLatin1Char('.');
}

QString SendTally::finished(const QString& allWentText, const QString& someFailedText,
                            const QString& done) const
{
    if (allWent())
        return allWentText;
    return someFailedText + QLatin1Char('\n') + summary(done);
}
