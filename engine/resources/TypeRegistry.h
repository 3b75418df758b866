#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Json.h"

namespace Engine {

// What a field setter may need while a template is made: references to objects of the same tree.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // A reference is {"ref": "id"} (an object of the tree by its "id") or null.
    virtual GameObject* Resolve(const Json& reference) = 0;
    std::string source;  // the template's path, for messages
};

// Reads one JSON value into a field of type T. Specialised for references and lists.
template <class T, class Enable = void>
struct FieldReader {
    static void Read(const Json& j, T& out, FieldContext&) { out = j.get<T>(); }
};
template <>
struct FieldReader<GameObject*> {
    static void Read(const Json& j, GameObject*& out, FieldContext& ctx) { out = ctx.Resolve(j); }
};
template <>
struct FieldReader<Transform*> {
    static void Read(const Json& j, Transform*& out, FieldContext& ctx) {
        GameObject* go = ctx.Resolve(j);
        out = go ? go->transform() : nullptr;
    }
};
template <class C>
struct FieldReader<C*, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static void Read(const Json& j, C*& out, FieldContext& ctx) {
        GameObject* go = ctx.Resolve(j);
        out = go ? go->GetComponent<C>() : nullptr;
        if (go && !out) Log::Warning("In " + ctx.source + ", the object " + go->name() + " has no component of the referenced kind.");
    }
};
template <class C>
struct FieldReader<WeakRef<C>> {
    static void Read(const Json& j, WeakRef<C>& out, FieldContext& ctx) {
        C* raw = nullptr;
        FieldReader<C*>::Read(j, raw, ctx);
        out = raw;
    }
};
template <class E>
struct FieldReader<std::vector<E>> {
    static void Read(const Json& j, std::vector<E>& out, FieldContext& ctx) {
        out.clear();
        if (!j.is_array()) throw Json::type_error::create(302, "a list is expected", &j);
        for (const auto& e : j) {
            E value{};
            FieldReader<E>::Read(e, value, ctx);
            out.push_back(std::move(value));
        }
    }
};

// The fields of a component type, by name, as templates set them.
class TypeBuilder {
public:
    using Setter = std::function<void(Component&, const Json&, FieldContext&)>;

    // A data member, written directly. Works for members of base classes too.
    template <class C, class F>
    TypeBuilder& Field(const std::string& name, F C::*member) {
        setters_[name] = [member](Component& c, const Json& j, FieldContext& ctx) {
            FieldReader<F>::Read(j, static_cast<C&>(c).*member, ctx);
        };
        return *this;
    }
    // A value handed to a setter method (for fields whose change must be applied).
    template <class C, class V>
    TypeBuilder& Property(const std::string& name, void (C::*setter)(V)) {
        setters_[name] = [setter](Component& c, const Json& j, FieldContext& ctx) {
            std::decay_t<V> value{};
            FieldReader<std::decay_t<V>>::Read(j, value, ctx);
            (static_cast<C&>(c).*setter)(value);
        };
        return *this;
    }
    // Anything else: the function reads the JSON itself.
    template <class C>
    TypeBuilder& Custom(const std::string& name, std::function<void(C&, const Json&, FieldContext&)> fn) {
        setters_[name] = [fn](Component& c, const Json& j, FieldContext& ctx) { fn(static_cast<C&>(c), j, ctx); };
        return *this;
    }

    const Setter* Find(const std::string& name) const {
        auto it = setters_.find(name);
        return it == setters_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Setter> setters_;
};

// Component types by name. Registration is explicit (one function per engine module and game folder),
// so that nothing depends on static initialisation order.
class TypeRegistry {
public:
    struct TypeInfo {
        std::string name;
        std::function<std::unique_ptr<Component>()> make;
        TypeBuilder fields;
    };

    static TypeRegistry& Instance();

    // Registers T under a name; calls T::Describe(TypeBuilder&) when T has one. Registering again replaces.
    template <class T>
    TypeInfo& Register(const std::string& name) {
        TypeInfo& info = types_[name];
        info.name = name;
        info.make = [] {
            auto c = std::make_unique<T>();
            c->SetFrameHooks(Component::FrameHooksOf<T>());
            return c;
        };
        info.fields = TypeBuilder{};
        if constexpr (requires(TypeBuilder& b) { T::Describe(b); }) T::Describe(info.fields);
        names_[std::type_index(typeid(T))] = name;
        return info;
    }

    const TypeInfo* Find(const std::string& name) const;
    std::unique_ptr<Component> Create(const std::string& name) const;
    // The registered name of a component's type, or "" when it has none.
    std::string NameOf(const Component& c) const;
    // Sets every member of the JSON object except "type" on the component; unknown names and bad values
    // are logged and skipped.
    void SetFields(Component& c, const TypeInfo& type, const Json& fields, FieldContext& ctx) const;

private:
    std::map<std::string, TypeInfo> types_;
    std::map<std::type_index, std::string> names_;
};

}  // namespace Engine
