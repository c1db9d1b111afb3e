#pragma once
// libfprint for our sources: GLib names a struct member "signals", which Qt
// defines as a keyword, so the headers are read with that macro put aside.

#pragma push_macro("signals")
#undef signals
extern "C" {
#include <fp-image-device.h>
#include <fprint.h>
}
#pragma pop_macro("signals")
