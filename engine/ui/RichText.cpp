/*
 * Turns tagged text into spans of uniform style in one left-to-right pass. Plain characters gather
 * in a buffer, and a recognised tag first turns that buffer into a span under the old style, then
 * pushes or pops a style stack. Stripping runs the same parse and joins the texts, so both agree
 * on what counts as a tag.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <cstdlib>

namespace Engine::UI {
namespace {

// Removes one matching pair of quotes; a lone or mismatched quote stays part of the value.
std::string unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    return std::string(v);
}

// Matching is case-sensitive, so "Red" finds nothing and its tag stays in the text.
std::optional<Color> namedColor(const std::string& s) {
    struct Named {
        const char* name;
        Color c;
    };
    static const Named named[] = {{"white", Color::White()}, {"black", Color::Black()}, {"red", {1, 0, 0, 1}},
                                  {"green", {0, 1, 0, 1}},   {"blue", {0, 0, 1, 1}},     {"yellow", {1, 0.92f, 0.016f, 1}}};
    for (auto& n : named)
        if (s == n.name) return n.c;
    return std::nullopt;
}

// One stack per attribute, so tags of different kinds may close in any order. Bold needs just a
// depth, having no value to restore.
struct Style {
    std::vector<Color> colors;
    std::vector<std::pair<float, float>> sizes;  // absolute, scale
    int bold = 0;
    std::vector<std::string> links;
};

}  // namespace

std::vector<RichSpan> ParseRichText(std::string_view text) {
    std::vector<RichSpan> out;
    Style st;
    std::string pending;
    auto current = [&]() {
        RichSpan s;
        if (!st.colors.empty()) s.color = st.colors.back();
        if (!st.sizes.empty()) {
            s.size = st.sizes.back().first;
            s.sizeScale = st.sizes.back().second;
        }
        s.bold = st.bold > 0;
        if (!st.links.empty()) s.link = st.links.back();
        return s;
    };
    // Must run before a style change, since it stamps the buffer with the style in force now.
    // Equal neighbours merge: "a<b></b>c" gives one span, "ac".
    auto flush = [&]() {
        if (pending.empty()) return;
        RichSpan s = current();
        s.text = std::move(pending);
        pending.clear();
        if (!out.empty() && out.back().sameStyle(s)) out.back().text += s.text;
        else out.push_back(std::move(s));
    };

    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            pending.push_back(text[i++]);
            continue;
        }
        size_t close = text.find('>', i + 1);
        if (close == std::string_view::npos) {
            pending.append(text.substr(i));
            break;
        }
        std::string_view tag = text.substr(i + 1, close - i - 1);
        bool closing = !tag.empty() && tag.front() == '/';
        if (closing) tag.remove_prefix(1);
        std::string_view name = tag, value;
        if (size_t eq = tag.find('='); eq != std::string_view::npos) {
            name = tag.substr(0, eq);
            value = tag.substr(eq + 1);
        }
        bool known = true;
        if (closing) {
            if (!value.empty()) known = false;
            else if (name == "color") { flush(); if (!st.colors.empty()) st.colors.pop_back(); }
            else if (name == "size") { flush(); if (!st.sizes.empty()) st.sizes.pop_back(); }
            else if (name == "b") { flush(); if (st.bold > 0) --st.bold; }
            else if (name == "link") { flush(); if (!st.links.empty()) st.links.pop_back(); }
            else known = false;
        } else if (name == "b" && value.empty()) {
            flush();
            ++st.bold;
        } else if (name == "color" && !value.empty()) {
            std::string v = unquote(value);
            // A sentinel no listed name equals; both lookups hand it back on failure.
            Color bad{-1, -1, -1, -1};
            Color c = v.size() && v[0] == '#' ? Color::FromHex(v.c_str(), bad) : namedColor(v).value_or(bad);
            if (c == bad) known = false;
            else { flush(); st.colors.push_back(c); }
        } else if (name == "size" && !value.empty()) {
            std::string v = unquote(value);
            bool percent = !v.empty() && v.back() == '%';
            if (percent) v.pop_back();
            char* end = nullptr;
            float f = std::strtof(v.c_str(), &end);
            // The whole string must parse, so "40px" fails at 'p'. The negated test also rejects
            // NaN, and the upper bound infinity.
            if (v.empty() || !end || *end != '\0' || !(f > 0) || f > 10000) known = false;
            else {
                flush();
                // "150%" becomes {0, 1.5} and "40" becomes {40, 1}. The innermost pair replaces
                // the outer one, so percentages don't multiply when nested.
                st.sizes.push_back(percent ? std::pair{0.0f, f / 100.0f} : std::pair{f, 1.0f});
            }
        } else if (name == "link" && !value.empty()) {
            flush();
            st.links.push_back(unquote(value));
        } else {
            known = false;
        }
        // No flush here: the style is unchanged, so the literal tag joins the text around it.
        if (!known) pending.append(text.substr(i, close - i + 1));
        i = close + 1;
    }
    flush();
    return out;
}

std::string StripRichText(std::string_view text) {
    std::string s;
    for (auto& span : ParseRichText(text)) s += span.text;
    return s;
}

}  // namespace Engine::UI
