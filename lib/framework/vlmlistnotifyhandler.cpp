/*
 * Registers the TVLMListNotifyEventHandler class and lets a handler listen to one list's
 * notifications, passing each one on to its own callback.
 */
#include "framework/vlmlistnotifyhandler.h"

#include "zu/zuclassbuilder.h"

const TZuClass &TVLMListNotifyEventHandler::staticClass()
{
    static const TZuClass cls = TZuClassBuilder<TVLMListNotifyEventHandler>(QStringLiteral("TVLMListNotifyEventHandler"),
                                                                            TVLMPersistent::staticClass())
                                    .build();
    return cls;
}

void TVLMListNotifyEventHandler::Attach(TVLMBasicList &list)
{
    Detach();
    // Detach first drops an earlier registration. m_onNotify is read at each notification, so it
    // may be set or changed after Attach.
    m_registration = list.GetNotifyHandlers().AddScoped([this](TVLMBasicList *sender, TVLMListNotification &record) {
        if (m_onNotify)
            m_onNotify(sender, record);
    });
}
