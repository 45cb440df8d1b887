#include "Cp949.h"

#include <QList>
#include <cerrno>
#include <iconv.h>

namespace {

// One conversion direction of iconv, closed on scope exit.
class IconvHandle
{
public:
    IconvHandle(const char* to, const char* from)
        : m_cd(iconv_open(to, from))
    {
    }
    ~IconvHandle()
    {
        if (m_cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(m_cd);
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;

    bool isOpen() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return m_cd; }

private:
    iconv_t m_cd;
};

// Converts a UTF-8 character run to CP949. Returns false when a character has
// no CP949 form.
bool encodeRun(iconv_t cd, const QByteArray& utf8, QByteArray& out)
{
    char* in = const_cast<char*>(utf8.constData());
    size_t inLeft = size_t(utf8.size());
    QByteArray buffer(utf8.size() * 2 + 4, '\0');
    char* dst = buffer.data();
    size_t outLeft = size_t(buffer.size());
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &in, &inLeft, &dst, &outLeft) == size_t(-1))
        return false;
    out.append(buffer.constData(), buffer.size() - qsizetype(outLeft));
    return true;
}

// Bytes of one character (given as a QString of one code point) in CP949.
int charLength(char32_t codePoint)
{
    if (codePoint < 0x80)
        return 1;
    // Every non-ASCII character of CP949 takes two bytes; one the code page
    // lacks is written as a single "?".
    static thread_local IconvHandle cd("CP949", "UTF-32LE");
    char32_t in[1] = {codePoint};
    char* src = reinterpret_cast<char*>(in);
    size_t inLeft = sizeof(in);
    char out[8];
    char* dst = out;
    size_t outLeft = sizeof(out);
    iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd.get(), &src, &inLeft, &dst, &outLeft) == size_t(-1))
        return 1;
    return int(sizeof(out) - outLeft);
}

// Appends the UTF-8 form of CP949 bytes; false when a byte starts no
// character (what was appended is then incomplete).
bool decodeRun(iconv_t cd, const QByteArray& cp949, QByteArray& out)
{
    char* in = const_cast<char*>(cp949.constData());
    size_t inLeft = size_t(cp949.size());
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0) {
        char buffer[1024];
        char* dst = buffer;
        size_t outLeft = sizeof(buffer);
        const size_t rc = iconv(cd, &in, &inLeft, &dst, &outLeft);
        out.append(buffer, qsizetype(sizeof(buffer) - outLeft));
        if (rc == size_t(-1) && errno != E2BIG)
            return false;
    }
    return true;
}

} // namespace

namespace Cp949 {

QByteArray encode(const QString& text)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    static thread_local IconvHandle cd("CP949", "UTF-8");
    const QList<uint> codePoints = text.toUcs4();
    QString run;
    auto flush = [&] {
        if (!run.isEmpty() && !encodeRun(cd.get(), run.toUtf8(), out)) {
            // Fall back character by character so only the unknown ones become "?".
            for (char32_t cp : run.toUcs4()) {
                if (!encodeRun(cd.get(), QString::fromUcs4(&cp, 1).toUtf8(), out))
                    out.append('?');
            }
        }
        run.clear();
    };
    for (uint cp : codePoints) {
        if (cp < 0x80) {
            flush();
            out.append(char(cp));
        } else {
            char32_t c = cp;
            run.append(QString::fromUcs4(&c, 1));
        }
    }
    flush();
    return out;
}

QString decode(const QByteArray& bytes)
{
    static thread_local IconvHandle cd("UTF-8", "CP949");
    QByteArray out;
    out.reserve(bytes.size() * 2);
    if (decodeRun(cd.get(), bytes, out))
        return QString::fromUtf8(out);
    // Some bytes start no character. Character by character, so that each of
    // them becomes U+FFFD and decoding goes on behind it: glibc's decoder may
    // step over an unmapped pair, and what follows it, before it reports it.
    out.clear();
    for (qsizetype i = 0; i < bytes.size();) {
        if (uchar(bytes.at(i)) < 0x80) {
            out.append(bytes.at(i++));
        } else if (i + 1 < bytes.size() && decodeRun(cd.get(), bytes.mid(i, 2), out)) {
            i += 2;
        } else {
            out.append("\xEF\xBF\xBD");
            ++i;
        }
    }
    return QString::fromUtf8(out);
}

bool isValid(const QByteArray& bytes)
{
    IconvHandle cd("UTF-8", "CP949");
    QByteArray out;
    return decodeRun(cd.get(), bytes, out);
}

int byteLength(const QString& text)
{
    int total = 0;
    for (char32_t cp : text.toUcs4())
        total += charLength(cp);
    return total;
}

QString truncated(const QString& text, int maxBytes)
{
    // No character takes more than two bytes: most values need no counting.
    if (text.size() * 2 <= maxBytes)
        return text;
    int total = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        const bool pair = text.at(end).isHighSurrogate() && end + 1 < text.size();
        const char32_t cp
            = pair ? QChar::surrogateToUcs4(text.at(end), text.at(end + 1)) : text.at(end).unicode();
        total += charLength(cp);
        if (total > maxBytes)
            break;
        end += pair ? 2 : 1;
    }
    return text.left(end);
}

} // namespace Cp949
