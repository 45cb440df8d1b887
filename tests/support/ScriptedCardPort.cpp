/*
 * Stands in for a serial card port. open can be made to fail once, arrive queues the device's
 * bytes and signals them, and readAll hands each queued byte out once.
 */
#include "ScriptedCardPort.h"

Status ScriptedCardPort::open(int number, const LineSettings& line)
{
    // The failure text is consumed, so only the next open fails, and the port stays closed.
    if (!m_openFailure.isEmpty())
        return Status::failure(std::exchange(m_openFailure, {}));
    m_open = true;
    m_number = number;
    m_line = line;
    return Status::success();
}

QByteArray ScriptedCardPort::readAll()
{
    // Emptying the queue means bytes already read are not returned again.
    return std::exchange(m_pending, {});
}

void ScriptedCardPort::arrive(const QByteArray& bytes)
{
    m_pending += bytes;
    emit bytesArrived();
}
