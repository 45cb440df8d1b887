/*
 * Wraps external command-line tools for tests. run starts a program and waits up to two minutes
 * for it. The unzip helpers test, list or extract an archive through run. writeArchive builds a
 * Python zipfile script on the fly to write archives with any entries, including symbolic links.
 */
#include "ArchiveTools.h"

#include <QMap>
#include <QProcess>
#include <QRegularExpression>

namespace ArchiveTools {

int run(const QString& program, const QStringList& arguments, QString* output, const QString& workingFolder)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(program, arguments);
    // A timeout or a crash counts as not run and gives -1; output is read only after a normal
    // exit.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    return process.exitCode();
}

bool unzipAccepts(const QString& archive)
{
    return run(QStringLiteral("unzip"), {QStringLiteral("-tq"), archive}) == 0;
}

QMap<QString, QString> entryMethods(const QString& archive)
{
    QString listing;
    QMap<QString, QString> methods;
    // On any unzip failure the map comes back empty.
    if (run(QStringLiteral("unzip"), {QStringLiteral("-v"), archive}, &listing) != 0)
        return methods;
    // "  Length  Method  Size  Cmpr  Date  Time  CRC-32  Name"
    static const QRegularExpression line(
        QStringLiteral(R"(^\s*\d+\s+(\S+)\s+\d+\s+\S+\s+\S+\s+\S+\s+[0-9a-f]{8}\s+(.+)$)"),
        QRegularExpression::MultilineOption);
    for (auto match = line.globalMatch(listing); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        methods.insert(m.captured(2).trimmed(), m.captured(1));
    }
    return methods;
}

bool unzipInto(const QString& archive, const QString& folder)
{
    // -o overwrites existing files without asking, so repeated extraction into one folder does not
    // stall on a prompt.
    return run(QStringLiteral("unzip"), {QStringLiteral("-qo"), archive, QStringLiteral("-d"), folder}) == 0;
}

bool writeArchive(const QString& archive, const QMap<QString, QByteArray>& entries)
{
    QString script = QStringLiteral("import sys, zipfile\n"
                                    "z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)\n");
    // The script is not complete until every entry is known, so slot 1 is held empty and filled in
    // after the loop.
    QStringList arguments{QStringLiteral("-c"), QString(), archive};
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        // sys.argv[0] is "-c": argument i of the list is sys.argv[i - 1].
        const int at = int(arguments.size()) - 1;
        // Contents travel as hex text so that any bytes survive the command line.
        arguments << it.key() << QString::fromLatin1(it.value().toHex());
        // The [:-5] drops the five characters of "@link". create_system 3 marks Unix attributes,
        // and the high bits of external_attr carry the link's file mode.
        if (it.key().endsWith(QLatin1String("@link")))
            script += QStringLiteral(
                          "i = zipfile.ZipInfo(sys.argv[%1][:-5]); i.create_system = 3; "
                          "i.external_attr = 0o120777 << 16; z.writestr(i, bytes.fromhex(sys.argv[%2]))\n")
                          .arg(at)
                          .arg(at + 1);
        else
            script += QStringLiteral("z.writestr(sys.argv[%1], bytes.fromhex(sys.argv[%2]))\n")
                          .arg(at)
                          .arg(at + 1);
    }
    script += QStringLiteral("z.close()\n");
    arguments[1] = script;
    return run(QStringLiteral("/usr/bin/python3"), arguments) == 0;
}

} // namespace ArchiveTools
