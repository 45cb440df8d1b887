#pragma once

#include "LunarCalendar.h"

#include <QSqlDatabase>

// The lunar reckoning the salon chose in its settings row ("음력 계산" of
// 기초설정), as the screens keep it.
LunarMethod StoreLunarMethod(QSqlDatabase db);
