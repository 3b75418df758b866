/*
 * Reads remote values by id, returning the caller's fallback when there is none to use.
 */
#include "modes/standard/MainTunables.h"

#include "foundation/remote/RemoteVars.h"

namespace Water::Flows {

using Dorvel::RemoteVars;

std::int32_t MainTunables::Int(const std::string& id, std::int32_t fallback) {
    return RemoteVars::GetOr<std::int32_t>(id, fallback);
}

// Group and name are first turned into a single id, so both integer forms share one lookup.
std::int32_t MainTunables::Int(const std::string& group, const std::string& name, std::int32_t fallback) {
    return Int(RemoteVars::ConvertLegacyId(group, name), fallback);
}

std::string MainTunables::Text(const std::string& id, const std::string& fallback) {
    return RemoteVars::GetOr<std::string>(id, fallback);
}

}  // namespace Water::Flows
