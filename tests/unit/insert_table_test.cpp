// The Insert menu's texts, checked against the menu resource so that the two cannot drift.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>

#include "shell/insert_table.h"

namespace tavrin::shell {
namespace {

// Holds the insert texts and the resource script's menu items against each other in both
// directions over one id range, both ends included. InsertMenuItems parses the script anew for
// each test that needs it, and the remaining tests check the form of the texts, some exact
// wordings and the ids that have none.
constexpr int kFirstInsertId = 200;
constexpr int kLastInsertId = 599;

// The menu items of res/tavrin.rc whose ids lie in the Insert range: id -> item text. The
// resource script is free-form, so it is read as a whole rather than line by line.
std::map<int, std::string> InsertMenuItems() {
    std::ifstream rc(TAVRIN_RC_FILE);
    // This does not stop the test. An unreadable file yields an empty map, which the caller has to
    // catch.
    EXPECT_TRUE(rc) << "cannot read " << TAVRIN_RC_FILE;
    const std::string text{std::istreambuf_iterator<char>(rc), std::istreambuf_iterator<char>()};
    // Group 1 is the caption and group 2 a decimal id, so an item with a symbolic id is not
    // matched. Because \s also matches line breaks, an item may span lines. The rx delimiter is
    // needed since the pattern itself contains a parenthesis followed by a quote.
    const std::regex item(R"rx(\bMENUITEM\s+"([^"]*)"\s*,\s*(\d+)\b)rx");
    std::map<int, std::string> items;
    for (std::sregex_iterator m(text.begin(), text.end(), item), end; m != end; ++m) {
        const int id = std::stoi((*m)[2]);
        if (id < kFirstInsertId || id > kLastInsertId) continue;
        // On a repeated id emplace keeps the first caption and returns false, which fails the
        // test.
        EXPECT_TRUE(items.emplace(id, (*m)[1]).second) << "id " << id << " appears twice";
    }
    return items;
}

// Ignores case and needs the word to end at a space or at the end of the text: "Date" matches
// "date" but would not match "Dates". An empty text fails for any caption that is not empty.
bool StartsWithWord(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(word[i])))
            return false;
    return text.size() == word.size() || text[word.size()] == ' ';
}

TEST(InsertTable, EveryMenuItemHasItsText) {
    const auto items = InsertMenuItems();
    ASSERT_FALSE(items.empty());
    for (const auto& [id, caption] : items) {
        const std::string_view text = InsertText(id);
        EXPECT_TRUE(StartsWithWord(text, caption)) << id << " " << caption << ": \"" << text << '"';
    }
}

TEST(InsertTable, EveryTextHasItsMenuItem) {
    const auto items = InsertMenuItems();
    // Goes through the ids rather than the menu, so a text whose item was removed is found too.
    for (int id = kFirstInsertId; id <= kLastInsertId; ++id) {
        if (!InsertText(id).empty()) {
            EXPECT_TRUE(items.contains(id)) << id << " is in no menu";
        }
    }
}

TEST(InsertTable, TextsAreOneLineWithoutOuterBlanks) {
    for (int id = kFirstInsertId; id <= kLastInsertId; ++id) {
        const std::string_view text = InsertText(id);
        // front() and back() need at least one character.
        if (text.empty()) continue;
        EXPECT_LT(text.size(), 256u) << id; // the menu copies it into a 256-byte buffer
        EXPECT_NE(text.front(), ' ') << id;
        EXPECT_NE(text.back(), ' ') << id;
        for (char c : text)
            EXPECT_TRUE(c >= 0x20 && c < 0x7f) << id << ": \"" << text << '"';
    }
}

TEST(InsertTable, ExactTexts) {
    const struct {
        int id;
        std::string_view text;
    } rows[] = {
        {202, "Alert [string] {string} {options}"},
        {505, "Date"},
        {403, "TVRVer"},
        {274, "CommFileBox [FILENAME [string variable] | PATHNAME [string variable]] [OPEN | "
              "SAVE] [string] {string}"},
        {225, "GetClipboard [integer] {intger}"},
        {282, "GetDesktop [handle]"},
        {272, "Wait Until [string] [what]"},
        {298, "Mouse {MOVE [integer] [integer]} -or- {[button] [what]}"},
        {519, "ActiveChild"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(InsertText(row.id), row.text) << row.id;
}

TEST(InsertTable, IdsWithoutAnItemGiveNothing) {
    // Covers both ends of the range, the ids just outside it, gaps within it, and zero and
    // negative ids.
    for (int id : {0, 199, 200, 214, 261, 310, 400, 427, 500, 520, 599, 600, -1})
        EXPECT_EQ(InsertText(id), "") << id;
}

} // namespace
} // namespace tavrin::shell
