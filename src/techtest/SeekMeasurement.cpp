#include "techtest/SeekMeasurement.h"

#include "video/Player.h"

#include <QCoroTask>
#include <QCoroTimer>
#include <QElapsedTimer>
#include <QPointer>

#include <cstdlib>
#include <memory>
#include <random>

namespace SeekMeasurement {

namespace {
constexpr Micros kNearOld{400'000};
constexpr Micros kFarFromTarget{80'000};
constexpr milliseconds kPoll{2};

constexpr milliseconds kKeyframeSettle{300};

struct ShownFrame
{
    std::optional<Micros> time;
    milliseconds after{0};
};

// Takes its values as parameters: it may outlive the measurement that started it.
QCoro::Task<void> awaitShownFrame(Player &player,
                                  Micros target,
                                  SeekKind kind,
                                  QElapsedTimer stopwatch,
                                  std::shared_ptr<ShownFrame> shown)
{
    if (kind == SeekKind::exact) {
        const Result<Micros> landed = co_await player.seek(target);
        if (landed) {
            shown->time = landed.value();
            shown->after = milliseconds{stopwatch.elapsed()};
        }
        co_return;
    }
    QPointer<Player> alive(&player);
    const QString seconds = QString::number(toSeconds(target), 'f', 3);
    // Named, not built inside the await: GCC 12 rejects a braced list in a coroutine's await.
    QStringList seek;
    seek << QStringLiteral("seek") << seconds << QStringLiteral("absolute+keyframes");
    const Result<bool> done = co_await player.command(seek);
    if (!done || !alive)
        co_return;
    shown->after = milliseconds{stopwatch.elapsed()};
    // Its answer comes before the key frame does, and the first report echoes the request: the
    // frame it stopped on is the position once the seek has settled.
    co_await QCoro::sleepFor(kKeyframeSettle);
    if (alive)
        shown->time = player.position();
}
} // namespace

bool countsAsLanding(Micros reported, Micros before, Micros target)
{
    const bool nearOld = std::abs((reported - before).count()) <= kNearOld.count();
    const bool farFromTarget = std::abs((reported - target).count()) >= kFarFromTarget.count();
    return !(nearOld && farFromTarget);
}

int errorMs(Micros position, Micros target)
{
    return static_cast<int>(std::llabs((position - target).count()) / 1000);
}

std::vector<Micros> targets(Micros duration, int count)
{
    const long long durationMs = std::max<long long>(1, duration.count() / 1000);
    std::mt19937 random(42);
    std::uniform_int_distribution<long long> ms(0, durationMs - 1);
    std::vector<Micros> list;
    for (int i = 0; i < count; ++i)
        list.push_back(Micros{ms(random) * 1000});
    return list;
}

QCoro::Task<std::optional<Landing>>
measure(Player &player, Micros target, SeekKind kind, milliseconds timeout)
{
    QPointer<Player> alive(&player);
    const Micros before = player.position();
    std::optional<Landing> landing;
    QElapsedTimer stopwatch;
    stopwatch.start();
    const auto listening
        = QObject::connect(&player, &Player::positionChanged, &player, [&](Micros reported) {
              if (!landing && countsAsLanding(reported, before, target))
                  landing = Landing{reported, milliseconds{stopwatch.elapsed()}};
          });
    // The landing is judged by the position reports, as a viewer would see it; the seek's own
    // answer only says which frame it ended on.
    auto shown = std::make_shared<ShownFrame>();
    awaitShownFrame(player, target, kind, stopwatch, shown);
    while (!landing && stopwatch.elapsed() < timeout.count() && alive)
        co_await QCoro::sleepFor(kPoll);
    if (alive)
        QObject::disconnect(listening);
    while (landing && !shown->time && stopwatch.elapsed() < timeout.count() && alive)
        co_await QCoro::sleepFor(kPoll);
    if (landing && shown->time) {
        landing->shownFrame = shown->time;
        landing->latency = std::max(landing->latency, shown->after);
    }
    co_return landing;
}

} // namespace SeekMeasurement
