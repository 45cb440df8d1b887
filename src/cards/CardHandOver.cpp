#include "CardHandOver.h"

bool WriteCardAfterOperation(const QString& reader)
{
    if (reader == QStringLiteral("NONE"))
        return false;
    // Terminals are driven by their protocol classes; none is available.
    return false;
}
