#pragma once
// Waiting in tests. A test waits for what it expects, never for a fixed time:
// the machine may be doing other work and run the test's timers and events
// late. The wait is bounded by kPatienceMs, which only a test whose
// expectation is broken reaches:
//   EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, fixtures::kPatienceMs));
#include <QElapsedTimer>
#include <QTimer>
#include <functional>

namespace fixtures {

// How long a test waits for what should happen at once or after a few timer
// ticks.
constexpr int kPatienceMs = 10000;

// Runs `act` once `ready` holds, looked at from whatever event loop runs (a
// modal window's too) every few milliseconds: a test handles a window that
// comes up later without guessing when it is up. After kPatienceMs without
// `ready` it stops looking and fails the test; it also stops when destroyed.
class WhenReady {
public:
    WhenReady(std::function<bool()> ready, std::function<void()> act);
    WhenReady(const WhenReady &) = delete;
    WhenReady &operator=(const WhenReady &) = delete;

    // `act` has run to its end.
    bool acted() const { return m_acted; }

private:
    void look();

    std::function<bool()> m_ready;
    std::function<void()> m_act;
    QTimer m_poll;
    QElapsedTimer m_clock;
    bool m_acted = false;
};

} // namespace fixtures
