#include "vexa/qt/events.h"

#include <QCoreApplication>
#include <deque>

namespace vexa::qt {
namespace {

std::deque<Event> queue;

void fetch_events(QEventLoop::ProcessEventsFlag manner) {
    QCoreApplication::processEvents(manner);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

void post(Event event) {
    const bool fleeting = event.type == Event::Type::motion || event.type == Event::Type::placed;
    if (fleeting && !queue.empty() && queue.back().type == event.type && queue.back().handle == event.handle) {
        queue.pop_back();
    }
    queue.push_back(std::move(event));
}

std::optional<Event> next_event(bool wait) {
    // Input that was put off while a window was being shown would not end a wait, so that is fetched first.
    if (queue.empty()) fetch_events(QEventLoop::AllEvents);
    if (queue.empty() && wait) fetch_events(QEventLoop::WaitForMoreEvents);
    if (queue.empty()) return std::nullopt;
    Event event = std::move(queue.front());
    queue.pop_front();
    return event;
}

}  // namespace vexa::qt
