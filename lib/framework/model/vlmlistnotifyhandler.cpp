/*
 * Keeps at most one list registration per handler, because Attach first drops any old
 * registration.
 */
#include "framework/model/vlmlistnotifyhandler.h"

#include "zu/objects/zuclassbuilder.h"

const ClassInfo &TVLMListNotifyEventHandler::staticClass()
{
    static const ClassInfo cls = ClassBuilder<TVLMListNotifyEventHandler>(QStringLiteral("TVLMListNotifyEventHandler"),
                                                                          TVLMPersistent::staticClass())
                                     .build();
    return cls;
}

void TVLMListNotifyEventHandler::Attach(TVLMBasicList &list)
{
    Detach();
    // The lambda reads m_onNotify at each notice, so a SetOnNotify made after attaching takes
    // effect. While the method is empty, notices do nothing.
    m_registration = list.GetNotifyHandlers().AddScoped([this](TVLMBasicList *sender, DataListNotification &record) {
        if (m_onNotify)
            m_onNotify(sender, record);
    });
}
