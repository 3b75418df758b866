/*
 * Writes a product as compact JSON text, using one helper for both amount lists.
 */
#include "monetisation/ads/AdTypes.h"

#include "engine/resources/Json.h"

namespace Qel {

std::string AdProduct::ToText() const {
    auto amounts = [](const std::vector<Amount>& list) {
        // Made an array at the start, so an empty list is written as [].
        Engine::Json a = Engine::Json::array();
        for (auto& x : list) a.push_back({{"name", x.name}, {"type", x.type}, {"amount", x.amount}});
        return a;
    };
    Engine::Json j{{"name", name}, {"items", amounts(items)}, {"virtualCurrencies", amounts(virtualCurrencies)}};
    return j.dump();
}

}  // namespace Qel
