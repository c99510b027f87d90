// Scope guards: work that has to happen when a scope ends, on every way out
// (ScopeExit) or only when an exception leaves it (ScopeFailure), such as
// freeing a dialog or undoing a half-made change. They take the place of
// catch-all handlers that clean up and rethrow.
#pragma once

#include <exception>
#include <utility>

namespace kw {

template <class F>
class ScopeExit {
public:
    explicit ScopeExit(F work) : work_(std::move(work)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() noexcept(false) { work_(); }

private:
    F work_;
};

template <class F>
class ScopeFailure {
public:
    explicit ScopeFailure(F work) : work_(std::move(work)) {}
    ScopeFailure(const ScopeFailure&) = delete;
    ScopeFailure& operator=(const ScopeFailure&) = delete;
    ~ScopeFailure() {
        if (std::uncaught_exceptions() > pending_) work_();
    }

private:
    F work_;
    int pending_ = std::uncaught_exceptions();
};

}  // namespace kw
