#include "support/Waits.h"

#include <gtest/gtest.h>

namespace fixtures {

WhenReady::WhenReady(std::function<bool()> ready, std::function<void()> act)
    : m_ready(std::move(ready)), m_act(std::move(act))
{
    m_poll.setInterval(5);
    QObject::connect(&m_poll, &QTimer::timeout, [this] { look(); });
    m_clock.start();
    m_poll.start();
}

void WhenReady::look()
{
    if (m_ready()) {
        // Stopped first: `act` may run an event loop of its own.
        m_poll.stop();
        m_act();
        m_acted = true;
    } else if (m_clock.elapsed() > kPatienceMs) {
        m_poll.stop();
        ADD_FAILURE() << "what the test waited for did not come within " << kPatienceMs << " ms";
    }
}

} // namespace fixtures
