/*
 * One function-local string shared by every caller, made on first use.
 */
#include "CardNumberBuffer.h"

QString& CardNumberBuffer::text()
{
    static QString buffer;
    return buffer;
}
