#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Ref;

// Named broadcasts on the main thread. A post calls, in the order they were
// added, the observers registered under exactly that name at the moment the
// post starts; an observer removed meanwhile is skipped, one added meanwhile
// waits for the next post. Handlers may post, add and remove freely.
// Targets are not retained: an observer removes itself before it dies.
class NotificationCenter {
public:
    using Handler = std::function<void(Ref* object)>;

    static NotificationCenter* getInstance();

    NotificationCenter() = default;
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // A second registration of the same target under the same name is
    // ignored with one log line.
    void addObserver(Ref* target, Handler handler, const std::string& name);
    void removeObserver(Ref* target, const std::string& name);
    void removeAllObservers(Ref* target);
    void postNotification(const std::string& name, Ref* object = nullptr);

    bool hasObserver(const Ref* target, const std::string& name) const;

private:
    struct Observer {
        Ref* target;
        std::string name;
        Handler handler;
        bool removed = false;
    };

    template <typename Predicate> void removeWhere(Predicate matches);

    std::vector<std::shared_ptr<Observer>> _observers;
};

} // namespace engine
