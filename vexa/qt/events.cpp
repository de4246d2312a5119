#include "vexa/qt/events.h"

#include <QCoreApplication>
#include <deque>

namespace vexa::qt {
namespace {

std::deque<Event> queue;

}  // namespace

void post(Event event) {
    const bool fleeting = event.type == Event::Type::motion || event.type == Event::Type::placed;
    if (fleeting && !queue.empty() && queue.back().type == event.type && queue.back().handle == event.handle) {
        queue.pop_back();
    }
    queue.push_back(std::move(event));
}

std::optional<Event> next_event(bool wait) {
    if (queue.empty()) {
        QCoreApplication::processEvents(wait ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (queue.empty()) return std::nullopt;
    Event event = std::move(queue.front());
    queue.pop_front();
    return event;
}

}  // namespace vexa::qt
