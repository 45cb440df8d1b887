/*
 * Reads the salon's current settings row and maps its lunar value to a method.
 */
#include "LunarSetting.h"

#include "settings/StoreSettings.h"

LunarMethod StoreLunarMethod(QSqlDatabase db)
{
    return LunarMethodFromSetting(StoreSettings::current(std::move(db)).LunarCalc);
}
