/*
 * Turns the type and field names found in JSON into live components. A lookup yields the factory
 * and the setter table that Register stored, and SetFields runs the matching setters one by one.
 * An unregistered type gives null or an empty name, so callers have to check.
 */
#include "engine/resources/TypeRegistry.h"

namespace Engine {

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

const TypeRegistry::TypeInfo* TypeRegistry::Find(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

std::unique_ptr<Component> TypeRegistry::Create(const std::string& name) const {
    const TypeInfo* t = Find(name);
    return t ? t->make() : nullptr;
}

std::string TypeRegistry::NameOf(const Component& c) const {
    auto it = names_.find(std::type_index(typeid(c)));
    return it == names_.end() ? std::string() : it->second;
}

void TypeRegistry::SetFields(Component& c, const TypeInfo& type, const Json& fields, FieldContext& ctx) const {
    if (!fields.is_object()) return;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        // These two keys describe the component itself, so they skip the setter lookup and its
        // warning.
        if (it.key() == "type" || it.key() == "enabled") continue;
        const TypeBuilder::Setter* setter = type.fields.Find(it.key());
        if (!setter) {
            Log::Warning("In " + ctx.source + ", " + type.name + " has no field " + it.key() + "; it was ignored.");
            continue;
        }
        // Caught per field, so one bad value does not stop the fields after it.
        try {
            (*setter)(c, it.value(), ctx);
        } catch (const std::exception& e) {
            Log::Error("In " + ctx.source + ", the field " + type.name + "." + it.key() + " has a bad value (" + e.what() +
                       "); it keeps its default.");
        }
    }
}

}  // namespace Engine
