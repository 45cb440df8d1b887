/*
 * Reads and edits a Windows-style INI file as a list of lines that keep their text, each tagged
 * with the section it sits in and, for key lines, its key. Every read parses the whole file again
 * through load. Every write goes through loadForWriting, changes the list and saves it whole, so
 * comments, blank lines and order survive. Section and key names are matched trimmed and without
 * regard to case.
 */
#include "IniFile.h"

#include "common/Cp949.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

// For example, " Yeyak" matches "YEYAK".
bool sameName(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

QString decodeFile(const QByteArray& bytes)
{
    QByteArray content = bytes;
    // A leading UTF-8 byte order mark is dropped.
    if (content.startsWith("\xEF\xBB\xBF"))
        content.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(content);
    // Any invalid UTF-8 sequence makes the whole file decode as CP949 instead.
    if (utf8.hasError())
        text = Cp949::decode(content);
    return text;
}

// A value as Windows reads it: blanks around it and one pair of enclosing
// quotes removed.
QString unquoted(const QString& raw)
{
    QString value = raw.trimmed();
    // For example, a raw value of `"a b"` surrounded by spaces gives `a b`; a lone quote or
    // mismatched quotes such as `"a'` stay as they are.
    if (value.size() >= 2
        && ((value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            || (value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\'')))))
        value = value.mid(1, value.size() - 2);
    return value;
}

} // namespace

IniFile::IniFile(QString path)
    : m_path(std::move(path))
{
}

bool IniFile::exists() const
{
    return QFile::exists(m_path);
}

QList<IniFile::Line> IniFile::load() const
{
    // A file that cannot be read reads as empty, just like a missing one.
    return loadForWriting().value_or(QList<Line>());
}

std::optional<QList<IniFile::Line>> IniFile::loadForWriting() const
{
    QList<Line> lines;
    QFile file(m_path);
    // A missing file gives an empty list, so a write creates the file.
    if (!file.exists())
        return lines;
    // A file that is there but cannot be read must not be replaced by the
    // one key being written.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QString section;
    const QStringList texts = decodeFile(file.readAll()).split(QLatin1Char('\n'));
    for (int i = 0; i < texts.size(); ++i) {
        QString text = texts.at(i);
        // Both CRLF and LF line ends are accepted.
        if (text.endsWith(QLatin1Char('\r')))
            text.chop(1);
        // The empty piece after the final newline is dropped, so save, which ends every line with
        // a newline, does not add a blank line on each round trip.
        if (i == texts.size() - 1 && text.isEmpty())
            break;
        // Lines before the first header get an empty section.
        Line line{text, section, {}, false};
        const QString trimmed = text.trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.contains(QLatin1Char(']'))) {
            // For example, "[ Yeyak ] ;x" gives the section Yeyak.
            section = trimmed.mid(1, trimmed.indexOf(QLatin1Char(']')) - 1).trimmed();
            line.section = section;
            line.header = true;
        } else if (!trimmed.startsWith(QLatin1Char(';')) && trimmed.contains(QLatin1Char('='))) {
            // The key runs up to the first '=', so "a=b=c" has the key a; lines without '=' and
            // ';' comments keep an empty key and never match.
            line.key = trimmed.left(trimmed.indexOf(QLatin1Char('='))).trimmed();
        }
        lines << line;
    }
    return lines;
}

bool IniFile::save(const QList<Line>& lines) const
{
    // The file is written back with LF line ends and as UTF-8 without a byte order mark, whatever
    // it held before.
    QString text;
    for (const Line& line : lines)
        text += line.text + QLatin1Char('\n');
    // QSaveFile keeps its data in a buffer and ignores a failed flush in
    // commit(): a full disk would rename a short file into place. Every step
    // is checked, and a failed one leaves the old file as it was.
    const QByteArray bytes = text.toUtf8();
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return false;
    // Settings may hold account names of the messaging services: the user's own.
    QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

const IniFile::Line* IniFile::find(const QList<Line>& lines, const QString& section, const QString& key)
{
    // The first match wins, so a key repeated later in the file is never read or written; the
    // pointer points into the given list and stays valid only while that list is unchanged.
    for (const Line& line : lines) {
        if (!line.header && !line.key.isEmpty() && sameName(line.section, section) && sameName(line.key, key))
            return &line;
    }
    return nullptr;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const QList<Line> lines = load();
    const Line* line = find(lines, section, key);
    if (!line)
        return defaultValue;
    // The value is everything after the first '=', so "a=b=c" reads as b=c.
    return unquoted(line->text.mid(line->text.indexOf(QLatin1Char('=')) + 1));
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    bool ok = false;
    // A missing key gives an empty string, which fails toInt, so the default is returned; parsing
    // is base 10, so "0x10" also gives the default.
    const int value = readString(section, key).toInt(&ok, 10);
    return ok ? value : defaultValue;
}

bool IniFile::hasKey(const QString& section, const QString& key) const
{
    return find(load(), section, key) != nullptr;
}

bool IniFile::hasSection(const QString& section) const
{
    for (const Line& line : load()) {
        if (line.header && sameName(line.section, section))
            return true;
    }
    return false;
}

QStringList IniFile::sections() const
{
    QStringList names;
    // A header that appears twice is listed twice.
    for (const Line& line : load()) {
        if (line.header)
            names << line.section;
    }
    return names;
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList names;
    for (const Line& line : load()) {
        if (!line.header && !line.key.isEmpty() && sameName(line.section, section))
            names << line.key;
    }
    return names;
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    // An unreadable file gives false and is left untouched.
    std::optional<QList<Line>> loaded = loadForWriting();
    if (!loaded)
        return false;
    QList<Line>& lines = *loaded;
    const QString text = key + QLatin1Char('=') + value;
    if (const Line* existing = find(lines, section, key)) {
        // The index comes from the pointer's offset; the line is rewritten as key=value, which
        // drops its old spacing and quotes.
        lines[existing - lines.constData()].text = text;
        return save(lines);
    }
    // Behind the last line of the section, or in a new section at the end.
    qsizetype insertAt = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The new key goes after the last header or non-blank line of the section, so the blank
        // lines before the next section stay after it; for [A], x=1, a blank line, [B], it is
        // inserted at index 2.
        if (sameName(lines.at(i).section, section)
            && (lines.at(i).header || !lines.at(i).text.trimmed().isEmpty()))
            insertAt = i + 1;
    }
    if (insertAt < 0) {
        // When the section is absent, a header is appended at the end of the file and the key goes
        // right after it.
        lines << Line{QLatin1Char('[') + section + QLatin1Char(']'), section, {}, true};
        insertAt = lines.size();
    }
    lines.insert(insertAt, Line{text, section, key, false});
    return save(lines);
}

bool IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniFile::eraseSection(const QString& section)
{
    std::optional<QList<Line>> loaded = loadForWriting();
    if (!loaded)
        return false;
    QList<Line>& lines = *loaded;
    const qsizetype before = lines.size();
    // Removes the header and every line tagged with the section, including its comments and blank
    // lines.
    lines.removeIf([&](const Line& line) { return sameName(line.section, section); });
    // When nothing was removed, the result is true and the file is not rewritten.
    return lines.size() == before || save(lines);
}

bool IniFile::replaceSection(const QString& section, const QList<std::pair<QString, QString>>& entries)
{
    std::optional<QList<Line>> loaded = loadForWriting();
    if (!loaded)
        return false;
    QList<Line>& lines = *loaded;
    // The section is rewritten at the end of the file, whatever its earlier position, with the
    // entries in the given order.
    lines.removeIf([&](const Line& line) { return sameName(line.section, section); });
    lines << Line{QLatin1Char('[') + section + QLatin1Char(']'), section, {}, true};
    for (const auto& [key, value] : entries)
        lines << Line{key + QLatin1Char('=') + value, section, key, false};
    return save(lines);
}
