/*
 * Keeps the one process-wide handler list, and guards Register and Unregister with a single shared
 * write lock made on first use.
 */
#include "ui/forms/formcreatehandlers.h"

#include <QtCore/QReadWriteLock>

namespace {
QReadWriteLock &registrationLock()
{
    // A function-local static, so the lock is created once, on the first call.
    static QReadWriteLock lock;
    return lock;
}
} // namespace

TVLMNotifyEventHandlers &TVLMNotifyEventHandlers::Global()
{
    static TVLMNotifyEventHandlers handlers;
    return handlers;
}

TVLMNotifyEventHandlers::HandlerId TVLMNotifyEventHandlers::Register(TVLMNotifyEventHandler handler)
{
    QWriteLocker locker(&registrationLock());
    // Register and Unregister both take the write lock, so neither can run while the other changes
    // the list.
    return Global().Add(std::move(handler));
}

bool TVLMNotifyEventHandlers::Unregister(HandlerId id)
{
    QWriteLocker locker(&registrationLock());
    return Global().Remove(id);
}
