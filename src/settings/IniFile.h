#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// A Windows-style initialisation file: "[Section]" lines followed by
// "Key=Value" lines. Sections and keys are found without regard to letter
// case (and to blanks around section names). Every call opens, reads (and
// writes) and closes the file again; nothing is cached. The file is created
// by the first write and always written in UTF-8; a file that is not valid
// UTF-8 is read as CP949, as older installations wrote it.
class IniFile
{
public:
    explicit IniFile(QString path);

    const QString& path() const { return m_path; }
    bool exists() const;

    QString readString(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    // The default when the key is missing or its value is not a decimal integer.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    bool hasKey(const QString& section, const QString& key) const;
    bool hasSection(const QString& section) const;
    QStringList sections() const;
    QStringList keys(const QString& section) const;

    // False when the file cannot be read or written (a full disk); the file
    // is replaced whole, so a failure or a crash leaves the old file.
    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInteger(const QString& section, const QString& key, int value);
    bool eraseSection(const QString& section);
    // Replaces a whole section with these keys and values, in one write.
    bool replaceSection(const QString& section, const QList<std::pair<QString, QString>>& entries);

private:
    struct Line
    {
        QString text;
        QString section; // the section this line belongs to (for a header: its own name)
        QString key; // empty for headers, comments and blank lines
        bool header = false;
    };
    QList<Line> load() const;
    // std::nullopt when the file exists but cannot be read.
    std::optional<QList<Line>> loadForWriting() const;
    bool save(const QList<Line>& lines) const;
    static const Line* find(const QList<Line>& lines, const QString& section, const QString& key);

    QString m_path;
};
