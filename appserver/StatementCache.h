// StatementCache: the prepared statements a connection keeps by their text
// for reuse, at most MaxCachedStatements; when full, the least recently used
// is released to make room. The owner releases the rest (Clear) before its
// connection closes, or forgets them (Forget) when the connection is gone.
#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace kw {

inline constexpr size_t MaxCachedStatements = 64;

template <typename THandle>
class TStatementCache {
public:
    explicit TStatementCache(std::function<void(THandle&)> release) : release_(std::move(release)) {}
    TStatementCache(const TStatementCache&) = delete;
    TStatementCache& operator=(const TStatementCache&) = delete;

    // The statement of this text, now the most recently used; nullptr when
    // there is none.
    THandle* Find(const std::string& sql) {
        auto known = index_.find(sql);
        if (known == index_.end()) return nullptr;
        entries_.splice(entries_.begin(), entries_, known->second);
        return &known->second->second;
    }

    THandle& Add(const std::string& sql, THandle handle) {
        if (entries_.size() >= MaxCachedStatements) {
            release_(entries_.back().second);
            index_.erase(entries_.back().first);
            entries_.pop_back();
        }
        entries_.emplace_front(sql, std::move(handle));
        index_[sql] = entries_.begin();
        return entries_.front().second;
    }

    void Clear() {
        for (auto& entry : entries_) release_(entry.second);
        Forget();
    }

    void Forget() {
        entries_.clear();
        index_.clear();
    }

    size_t Size() const { return entries_.size(); }

private:
    using TEntries = std::list<std::pair<std::string, THandle>>;
    std::function<void(THandle&)> release_;
    TEntries entries_;
    std::unordered_map<std::string, typename TEntries::iterator> index_;
};

}  // namespace kw
