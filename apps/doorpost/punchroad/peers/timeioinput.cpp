/*
 * Gives each input its own actions object, made at construction, so the screen can change an
 * input's in/out type without touching the device's actions. SetActions copies into that object,
 * and a null source leaves it unchanged.
 */
#include "doorpost/punchroad/peers/timeioinput.h"

#include "doorpost/configuration/gatelogconfig.h"

#include "zu/objects/zuclassbuilder.h"

TVLMTimeIOInput::TVLMTimeIOInput(TZuPersistent *owner)
    : TVLMPersistent(owner)
    , m_actions(zu::create<TVLMGatelogConfigInputActions>())
{}

TVLMTimeIOInput::~TVLMTimeIOInput() = default;

const ClassInfo &TVLMTimeIOInput::staticClass()
{
    static const ClassInfo cls =
        ClassBuilder<TVLMTimeIOInput>(QStringLiteral("TVLMTimeIOInput"), TVLMPersistent::staticClass()).build();
    return cls;
}

void TVLMTimeIOInput::SetActions(TVLMGatelogConfigInputActions *actions)
{
    if (actions)
        m_actions->Assign(actions);
}
