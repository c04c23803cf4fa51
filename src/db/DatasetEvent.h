#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "frame/Subscription.h"

namespace db {

// A before-event handler refuses the operation through this, with a message for the
// caller (an empty message cancels silently, as a declined confirmation does).
class Veto {
  public:
    void Refuse(const QString& message = QString()) {
        refused_ = true;
        message_ = message;
    }
    bool Refused() const { return refused_; }
    const QString& Message() const { return message_; }

  private:
    bool refused_ = false;
    QString message_;
};

// Handlers called in the order they were added. Add gives the handler's Subscription: the
// handler stays while the subscription lives. The handlers are held apart from the event, so
// a subscription that outlives its dataset ends without harm.
template <typename Handler>
class HandlerList {
  public:
    HandlerList() : state_(std::make_shared<State>()) {}
    HandlerList(const HandlerList&) = delete;
    HandlerList& operator=(const HandlerList&) = delete;

    frame::Subscription Add(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{std::move(handler), true});
        state_->push_back(entry);
        return frame::Subscription([weak = std::weak_ptr<State>(state_), entry] {
            entry->live = false;
            if (const auto state = weak.lock()) std::erase(*state, entry);
        });
    }
    bool Empty() const { return state_->empty(); }
    // Drops every handler; their subscriptions then have nothing left to remove.
    void Clear() {
        for (const auto& entry : *state_) entry->live = false;
        state_->clear();
    }
    std::size_t Size() const { return state_->size(); }

  protected:
    // Calls `call(handler)` for each handler in order until it returns false. A handler
    // added meanwhile waits for the next time; one removed meanwhile is not called.
    template <typename Call>
    void Each(Call call) const {
        const State copy = *state_;
        for (const auto& entry : copy)
            if (entry->live && !call(entry->handler)) return;
    }

  private:
    struct Entry {
        Handler handler;
        bool live;
    };
    using State = std::vector<std::shared_ptr<Entry>>;
    std::shared_ptr<State> state_;
};

template <typename... Args>
class DatasetEvent : public HandlerList<std::function<void(Args...)>> {
  public:
    using Handler = std::function<void(Args...)>;

    void Fire(Args... args) const {
        if (this->Empty()) return;
        this->Each([&](const auto& handler) {
            handler(args...);
            return true;
        });
    }
};

class Dataset;

// A before-event: handlers run in order until one refuses.
class DatasetVetoEvent : public HandlerList<std::function<void(Dataset&, Veto&)>> {
  public:
    using Handler = std::function<void(Dataset&, Veto&)>;

    // False when a handler refused; its message is in `message`.
    bool Allow(Dataset& dataset, QString& message) const {
        if (Empty()) return true;
        bool allowed = true;
        Each([&](const Handler& handler) {
            Veto veto;
            handler(dataset, veto);
            if (!veto.Refused()) return true;
            message = veto.Message();
            allowed = false;
            return false;
        });
        return allowed;
    }
};

}  // namespace db
