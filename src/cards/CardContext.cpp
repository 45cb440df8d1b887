/*
 * A function-local static gives the program one card context, built on first use.
 */
#include "CardContext.h"

CardContext& CardContext::current()
{
    static CardContext context;
    return context;
}
