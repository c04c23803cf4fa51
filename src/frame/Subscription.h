#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace frame {

// A handler's place in an event (or any list of callbacks): removes the handler when it is
// destroyed or reset. Move-only; an empty one does nothing. The list it came from may end
// first: the subscription then has nothing left to remove.
class [[nodiscard]] Subscription {
  public:
    Subscription() = default;
    explicit Subscription(std::function<void()> end) : end_(std::move(end)) {}
    Subscription(Subscription&& other) noexcept : end_(std::exchange(other.end_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            end_ = std::exchange(other.end_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    // Removes the handler now.
    void Reset() {
        if (auto end = std::exchange(end_, nullptr)) end();
    }
    bool Active() const { return static_cast<bool>(end_); }

  private:
    std::function<void()> end_;
};

// Several subscriptions that end together (a window's handlers on its datasets).
class Subscriptions {
  public:
    Subscriptions() = default;
    Subscriptions(Subscriptions&&) = default;
    Subscriptions& operator=(Subscriptions&&) = default;
    ~Subscriptions() { Clear(); }

    Subscriptions& operator+=(Subscription s) {
        list_.push_back(std::move(s));
        return *this;
    }
    // Keeps several at once (each from a different event: their order is not kept).
    template <typename... More>
    void Keep(Subscription first, More... more) {
        list_.push_back(std::move(first));
        (list_.push_back(std::move(more)), ...);
    }
    // Ends every one of them now (in the reverse order of adding).
    void Clear() {
        while (!list_.empty()) list_.pop_back();
    }
    bool Empty() const { return list_.empty(); }

  private:
    std::vector<Subscription> list_;
};

}  // namespace frame
