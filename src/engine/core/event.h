#pragma once
// A plain list of callbacks raised synchronously in subscription order. Subscribing or
// unsubscribing while the event is being raised is safe: callbacks added during a raise are first
// called on the next raise, callbacks removed during a raise are not called any more.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;
    using Id = std::uint64_t;

    // Adds a callback. `owner` (optional) lets RemoveAll(owner) drop every callback of one
    // subscriber; it is only compared, never dereferenced.
    Id Add(Callback cb, const void* owner = nullptr) {
        const Id id = ++nextId_;
        entries_.push_back({id, owner, std::move(cb)});
        return id;
    }
    // Member-function convenience: Add(this, &T::OnThing).
    template <class T>
    Id Add(T* obj, void (T::*fn)(Args...)) {
        return Add([obj, fn](Args... a) { (obj->*fn)(a...); }, obj);
    }
    void Remove(Id id) {
        for (auto& e : entries_)
            if (e.id == id) Kill(e);
        Compact();
    }
    void RemoveAll(const void* owner) {
        for (auto& e : entries_)
            if (e.owner == owner) Kill(e);
        Compact();
    }
    void Clear() {
        for (auto& e : entries_) Kill(e);
        Compact();
    }

    void Raise(Args... args) {
        ++raising_;
        const std::size_t n = entries_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (entries_[i].id == 0) continue;
            Callback cb = entries_[i].cb;  // the entry may be removed while it runs
            cb(args...);
        }
        --raising_;
        Compact();
    }
    void operator()(Args... args) { Raise(args...); }

    std::size_t size() const {
        std::size_t n = 0;
        for (auto& e : entries_) n += e.id != 0;
        return n;
    }
    bool empty() const { return size() == 0; }

private:
    struct Entry {
        Id id;
        const void* owner;
        Callback cb;
    };
    void Kill(Entry& e) {
        e.id = 0;
        e.owner = nullptr;
    }
    void Compact() {
        if (raising_ > 0) return;
        std::erase_if(entries_, [](const Entry& e) { return e.id == 0; });
    }

    std::vector<Entry> entries_;
    Id nextId_ = 0;
    int raising_ = 0;
};

}  // namespace engine
