/*
 * Broadcasts named messages to registered observers. A post copies the matching entries and makes
 * its calls from that copy, so handlers can change the registrations meanwhile. Removal erases an
 * entry from the list and also marks it, and since entries are shared, a running post sees the
 * mark.
 */
#include "engine/event/NotificationCenter.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

namespace {

// An object whose count is already zero is being destroyed. Retaining and releasing it would bring
// the count down to zero a second time, so the caller gets null and holds nothing.
Ref* heldForCall(Ref* object) {
    return object && object->referenceCount() > 0 ? object : nullptr;
}

} // namespace

NotificationCenter* NotificationCenter::getInstance() {
    static NotificationCenter instance;
    return &instance;
}

void NotificationCenter::addObserver(Ref* target, Handler handler, const std::string& name) {
    if (!handler) {
        logWarning("notification \"%s\": observer without a handler ignored", name.c_str());
        return;
    }
    // Null is compared like any other target, so only one observer without a target fits under
    // each name.
    if (hasObserver(target, name)) {
        logWarning("notification \"%s\": target %p already observes it", name.c_str(),
                   static_cast<void*>(target));
        return;
    }
    _observers.push_back(std::make_shared<Observer>(Observer{target, name, std::move(handler)}));
}

template <typename Predicate> void NotificationCenter::removeWhere(Predicate matches) {
    // A post in progress holds its own references; marking lets it skip them.
    const auto firstRemoved =
        std::remove_if(_observers.begin(), _observers.end(), [&](const std::shared_ptr<Observer>& observer) {
            if (!matches(*observer)) {
                return false;
            }
            observer->removed = true;
            return true;
        });
    // remove_if keeps the remaining observers in their order, on which the calling order of later
    // posts depends.
    _observers.erase(firstRemoved, _observers.end());
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    removeWhere([&](const Observer& observer) { return observer.target == target && observer.name == name; });
}

void NotificationCenter::removeAllObservers(Ref* target) {
    removeWhere([&](const Observer& observer) { return observer.target == target; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    std::vector<std::shared_ptr<Observer>> receivers;
    for (const std::shared_ptr<Observer>& observer : _observers) {
        if (observer->name == name) {
            receivers.push_back(observer);
        }
    }
    for (const std::shared_ptr<Observer>& observer : receivers) {
        // The mark is read just before each call, so a handler can still stop an observer further
        // down the same post. The shared entry keeps a handler alive while it runs, even when it
        // removes its own observer.
        if (!observer->removed) {
            // Held for the call: a handler may drop the last reference to its own target.
            // (A target already being destroyed, posting from its destructor, is not held.)
            const RefPtr<Ref> target(heldForCall(observer->target));
            const RefPtr<Ref> carried(heldForCall(object));
            observer->handler(object);
        }
    }
}

bool NotificationCenter::hasObserver(const Ref* target, const std::string& name) const {
    return std::any_of(_observers.begin(), _observers.end(), [&](const std::shared_ptr<Observer>& observer) {
        return observer->target == target && observer->name == name;
    });
}

} // namespace engine
