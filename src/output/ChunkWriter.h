#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

// Collects text as UTF-8 and hands it to the device in large pieces.
// Remembers a refused write; ok() is false from then on.
class ChunkWriter
{
public:
    explicit ChunkWriter(QIODevice& out)
        : m_out(out)
    {
    }

    void write(const QByteArray& bytes)
    {
        m_buffer += bytes;
        if (m_buffer.size() >= flushSize)
            flush();
    }
    void write(const QString& text) { write(text.toUtf8()); }

    bool finish()
    {
        flush();
        return m_ok;
    }

private:
    static constexpr int flushSize = 1 << 16;

    void flush()
    {
        if (m_ok && !m_buffer.isEmpty())
            m_ok = m_out.write(m_buffer) == m_buffer.size();
        m_buffer.clear();
    }

    QIODevice& m_out;
    QByteArray m_buffer;
    bool m_ok = true;
};
