#pragma once
// Waiting on the user-interface thread for something the event loop brings.

#include <functional>

namespace kronivo {

// Runs the thread's event loop (and so GLib's default main context) until
// the condition holds or the time is up; answers whether it holds. User
// input waits meanwhile, as it would behind a modal dialog.
bool WaitUntil(const std::function<bool()> &condition, int timeoutMs);

} // namespace kronivo
