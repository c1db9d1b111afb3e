// A plug-in for the terminal's tests whose calls throw a C++ exception
// through the C interface.
#include "kronivoplugin.h"

#include <stdexcept>

extern "C" {

void kvInitialize(void) {}
void kvFinalize(void) {}

uint8_t kvCheckPersonPermission(const void *)
{
    return KV_NO_OPINION;
}

uint8_t kvCheckPersonEntryPermission(const TVLMTimePlugInV1PersonEntryInfo *)
{
    throw std::runtime_error("the permission server is away");
}

void kvProgressNotify(const KvNotifyHeader *)
{
    throw std::runtime_error("the notification failed");
}

} // extern "C"
