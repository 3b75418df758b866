#pragma once
#include <string>
#include <string_view>

namespace Dorvel {

namespace detail {
template <class T>
constexpr std::string_view RawTypeName() {
    // "... [with T = Dorvel::AudioManager; ...]" on GCC and Clang.
    std::string_view f = __PRETTY_FUNCTION__;
    auto start = f.find("T = ");
    if (start == std::string_view::npos) return {};
    start += 4;
    auto end = f.find_first_of(";]", start);
    return f.substr(start, end - start);
}
}  // namespace detail

// The full name of a class with "." between namespaces ("Dorvel.AudioManager"), as resource paths use it.
template <class T>
std::string FullTypeName() {
    std::string_view raw = detail::RawTypeName<T>();
    std::string name;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == ':' && i + 1 < raw.size() && raw[i + 1] == ':') {
            name += '.';
            ++i;
        } else {
            name += raw[i];
        }
    }
    return name;
}

// The class name alone, without namespaces ("AudioManager").
template <class T>
std::string ShortTypeName() {
    std::string full = FullTypeName<T>();
    auto dot = full.rfind('.');
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

}  // namespace Dorvel
