#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class Object;

// Shared between an object and every weak handle to it; cleared when the object is destroyed.
struct LifeToken {
    Object* object = nullptr;
    bool destroyed = false;
};

// Base of game objects and components: a name, a run-unique id, and a life token for weak handles.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::uint64_t instanceId() const { return id_; }
    // True from the moment Destroy was asked for; the memory goes at the end of the frame.
    bool isDestroyed() const { return life_->destroyed; }
    std::weak_ptr<LifeToken> lifeToken() const { return life_; }
    // Engine internal: handles see the object as gone from now on.
    void MarkDestroyed() { life_->destroyed = true; }

private:
    std::string name_;
    std::uint64_t id_;
    std::shared_ptr<LifeToken> life_;
};

// A handle that never dangles: get() is null once the target was destroyed.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* target) : ptr_(target) {
        if (target) token_ = static_cast<const Object*>(target)->lifeToken();
    }
    template <class U>
    WeakRef(const WeakRef<U>& other) : token_(other.token()), ptr_(other.raw()) {}

    T* get() const {
        auto t = token_.lock();
        return t && !t->destroyed ? ptr_ : nullptr;
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const WeakRef& o) const { return ptr_ == o.ptr_; }
    bool sameTarget(const T* t) const { return ptr_ == t; }

    const std::weak_ptr<LifeToken>& token() const { return token_; }
    T* raw() const { return ptr_; }

private:
    std::weak_ptr<LifeToken> token_;
    T* ptr_ = nullptr;
};

}  // namespace Engine
