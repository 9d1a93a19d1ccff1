// An event that outside services raise from their own threads: handlers are added and removed on
// any thread, and a raise calls the handlers present when it began, outside the lock (so a handler
// may add or remove handlers; one removed during a raise on another thread may still get that one
// call).
#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace pb {

template <class... Args>
class SdkEvent {
  public:
    using Token = unsigned long long;

    Token Add(std::function<void(Args...)> fn) {
        std::lock_guard lock(mutex_);
        handlers_.emplace_back(++next_, std::move(fn));
        return next_;
    }
    void Remove(Token token) {
        std::lock_guard lock(mutex_);
        std::erase_if(handlers_, [token](const auto& h) { return h.first == token; });
    }
    void Raise(Args... args) const {
        std::vector<std::pair<Token, std::function<void(Args...)>>> copy;
        {
            std::lock_guard lock(mutex_);
            copy = handlers_;
        }
        for (auto& h : copy) h.second(args...);
    }
    size_t count() const {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::pair<Token, std::function<void(Args...)>>> handlers_;
    Token next_ = 0;
};

}  // namespace pb
