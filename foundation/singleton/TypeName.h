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
    std::string name(detail::RawTypeName<T>());
    for (std::string::size_type at; (at = name.find("::")) != std::string::npos;) name.replace(at, 2, ".");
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
