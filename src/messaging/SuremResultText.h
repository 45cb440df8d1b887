#pragma once

#include <QString>

// The message shown for a result code of the SMS service's library.
QString SuremResultText(int code);
