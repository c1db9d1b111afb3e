#include "nofileroom.h"

#include <csignal>

namespace kronivo::test {

NoFileRoom::NoFileRoom()
{
    ::getrlimit(RLIMIT_FSIZE, &m_previous);
    // A write past the limit raises SIGXFSZ, which ends the process unless
    // ignored; ignored, the write fails with EFBIG instead.
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit none = m_previous;
    none.rlim_cur = 0;
    ::setrlimit(RLIMIT_FSIZE, &none);
}

NoFileRoom::~NoFileRoom()
{
    ::setrlimit(RLIMIT_FSIZE, &m_previous);
    std::signal(SIGXFSZ, m_previousHandler);
}

} // namespace kronivo::test
