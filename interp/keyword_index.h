// Finds the first keyword of a table, in table order, that a text begins with (ignoring case),
// without a linear scan over every entry: entries are grouped by their first letter.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "interp/ansi.h"

namespace tavrin {

class KeywordIndex {
  public:
    template <std::size_t N> explicit KeywordIndex(const std::array<std::string_view, N>& words) {
        for (std::size_t i = 0; i < N; ++i) {
            unsigned char first = AnsiUpperChar(static_cast<unsigned char>(words[i][0]));
            byFirst_[first].push_back(static_cast<std::int16_t>(i));
            words_.push_back(words[i]);
        }
    }

    // Index of the keyword, or -1.
    int Match(const char* text) const {
        const auto& candidates = byFirst_[AnsiUpperChar(static_cast<unsigned char>(text[0]))];
        for (std::int16_t i : candidates)
            if (StartsWithIgnoreCase(text, words_[static_cast<std::size_t>(i)])) return i;
        return -1;
    }

    // As Match, but the keyword must also be followed by a blank or the end of the text.
    int MatchWord(const char* text) const {
        const auto& candidates = byFirst_[AnsiUpperChar(static_cast<unsigned char>(text[0]))];
        for (std::int16_t i : candidates) {
            std::string_view w = words_[static_cast<std::size_t>(i)];
            if (StartsWithIgnoreCase(text, w) && (text[w.size()] == 0 || text[w.size()] == ' '))
                return i;
        }
        return -1;
    }

    std::string_view Word(int i) const { return words_[static_cast<std::size_t>(i)]; }

  private:
    std::array<std::vector<std::int16_t>, 256> byFirst_;
    std::vector<std::string_view> words_;
};

} // namespace tavrin
