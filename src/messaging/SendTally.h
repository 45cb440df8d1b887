#pragma once

#include <QString>

// How many messages of a run went and how many did not, and the sentences
// that say so: a run with any failure never ends in the message of success.
struct SendTally
{
    int sent = 0;
    int failed = 0;
    int notSent = 0; // never tried: the run was stopped or given up first

    int total() const { return sent + failed + notSent; }
    bool allWent() const { return failed == 0 && notSent == 0; }

    // "전체 10건 중 6건 발송, 4건 실패." (`done` names what went: "발송", "요청").
    QString summary(const QString& done) const;
    // `allWentText` when every message went; else `someFailedText` and the summary.
    QString finished(const QString& allWentText, const QString& someFailedText, const QString& done) const;
};
