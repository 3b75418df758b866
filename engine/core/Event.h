#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

// Multicast callback list. Listeners run in order of subscription. Removing a listener (itself
// included) or destroying its owner during a raise is safe: the removed ones are skipped.
template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    ListenerId AddListener(Callback callback) { return add(std::move(callback), {}, false); }
    // A listener bound to an object: skipped and dropped once the object is destroyed.
    ListenerId AddListener(const Object* owner, Callback callback) {
        return add(std::move(callback), owner ? owner->lifeToken() : std::weak_ptr<LifeToken>{}, owner != nullptr);
    }
    void RemoveListener(ListenerId id) {
        for (auto& e : entries_)
            if (e.id == id) e.removed = true;
        compact();
    }
    void RemoveListeners(const Object* owner) {
        for (auto& e : entries_)
            if (e.hasOwner && e.owner.lock().get() == (owner ? owner->lifeToken().lock().get() : nullptr)) e.removed = true;
        compact();
    }
    void RemoveAllListeners() {
        for (auto& e : entries_) e.removed = true;
        compact();
    }

    void Invoke(Args... args) {
        ++raising_;
        const size_t n = entries_.size();
        for (size_t i = 0; i < n && i < entries_.size(); ++i) {
            if (entries_[i].removed) continue;
            if (entries_[i].hasOwner) {
                auto t = entries_[i].owner.lock();
                if (!t || t->destroyed) {
                    entries_[i].removed = true;
                    continue;
                }
            }
            Callback cb = entries_[i].callback;  // a listener may add listeners and move the list
            cb(args...);
        }
        --raising_;
        compact();
    }
    void operator()(Args... args) { Invoke(args...); }

    int listenerCount() const {
        int n = 0;
        for (auto& e : entries_)
            if (!e.removed) ++n;
        return n;
    }

private:
    struct Entry {
        ListenerId id;
        Callback callback;
        std::weak_ptr<LifeToken> owner;
        bool hasOwner;
        bool removed;
    };

    ListenerId add(Callback cb, std::weak_ptr<LifeToken> owner, bool hasOwner) {
        ListenerId id = ++nextId_;
        entries_.push_back({id, std::move(cb), std::move(owner), hasOwner, false});
        return id;
    }
    void compact() {
        if (raising_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    }

    std::vector<Entry> entries_;
    ListenerId nextId_ = 0;
    int raising_ = 0;
};

}  // namespace Engine
