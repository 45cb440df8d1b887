#pragma once

#include "common/Cp949.h"
#include "support/TempHome.h"

#include <QFile>
#include <QStringList>
#include <QTest>

// A program folder with the stand-in service libraries copied into it, the
// script they answer from and the log of the calls they received
// (tests/messaging/standins/StandinScript.h).
class StandinFixture
{
public:
    // `libraries`: the file names to copy, e.g. "libsurem.so".
    explicit StandinFixture(const QStringList& libraries
                            = {QStringLiteral("libsurem.so"), QStringLiteral("libx_msggate_r.so")})
    {
        for (const QString& library : libraries)
            QFile::copy(QStringLiteral(HANVARA_STANDIN_DIR "/") + library, m_home.filePath(library));
        qputenv("HANVARA_STANDIN_LOG", QFile::encodeName(m_home.filePath(QStringLiteral("calls.log"))));
        qputenv("HANVARA_STANDIN_SCRIPT", QFile::encodeName(m_home.filePath(QStringLiteral("script.txt"))));
        setScript({});
    }

    const TempHome& home() const { return m_home; }
    QString folder() const { return m_home.path(); }

    // Script lines: the entry point's name and its answer fields, separated by tabs.
    void setScript(const QStringList& lines)
    {
        QByteArray text;
        for (const QString& line : lines)
            text += Cp949::encode(line) + '\n';
        m_home.writeFile(QStringLiteral("script.txt"), text);
    }

    void clearCalls() { QFile::remove(m_home.filePath(QStringLiteral("calls.log"))); }

    // The calls so far, each as its name and arguments (decoded from CP949).
    QList<QStringList> calls(const QString& entryPoint = {}) const
    {
        QList<QStringList> result;
        const QByteArray log = m_home.readFile(QStringLiteral("calls.log"));
        for (const QByteArray& line : log.split('\n')) {
            if (line.isEmpty())
                continue;
            QStringList fields;
            for (const QByteArray& field : line.split('\t'))
                fields << unescaped(Cp949::decode(field));
            if (entryPoint.isEmpty() || fields.first() == entryPoint)
                result << fields;
        }
        return result;
    }
    QStringList names() const
    {
        QStringList result;
        for (const QStringList& call : calls())
            result << call.first();
        return result;
    }

private:
    static QString unescaped(const QString& text)
    {
        QString out;
        for (int i = 0; i < text.size(); ++i) {
            if (text[i] == QLatin1Char('\\') && i + 1 < text.size()) {
                const QChar next = text[++i];
                out += next == QLatin1Char('n') ? QChar(QLatin1Char('\n'))
                    : next == QLatin1Char('t')  ? QChar(QLatin1Char('\t'))
                    : next == QLatin1Char('r')  ? QChar(QLatin1Char('\r'))
                                                : next;
            } else {
                out += text[i];
            }
        }
        return out;
    }

    TempHome m_home;
};
