/*
 * Hands out the one process-wide handler set, made on first call.
 */
#include "ui/formcreatehandlers.h"

TVLMNotifyEventHandlers &TVLMNotifyEventHandlers::Global()
{
    static TVLMNotifyEventHandlers handlers;
    return handlers;
}
