// The string table behind every text value: sharing, spelling, references and its limits.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "interp/atoms.h"
#include "interp/parse_line.h"
#include "interp/variables.h"
#include "sim_fixture.h"

namespace tavrin {
namespace {

// Each test gets a table of its own; the global one is only used where the parser needs it.
class AtomTableTest : public ::testing::Test {
  protected:
    std::unique_ptr<AtomTable> owned = std::make_unique<AtomTable>();
    AtomTable& table = *owned;
};

TEST_F(AtomTableTest, TextsEqualIgnoringCaseShareTheFirstSpelling) {
    struct Row {
        const char* first;
        const char* second;
        bool shared;
    };
    const Row rows[] = {
        {"Hello", "HELLO", true},
        {"abc", "ABC", true},
        {"a b,c", "A B,C", true},
        // Code page 1252 letters fold too: \xC4 is the capital of \xE4.
        {"\xC4rger", "\xE4RGER", true},
        {"Hello", "Hell", false},
        {"Hello", "Hello ", false},
        {"x1", "x2", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.first) + " / " + row.second);
        table.Reset();
        Atom a = table.AddAtom(row.first);
        Atom b = table.AddAtom(row.second);
        ASSERT_NE(a, 0);
        ASSERT_NE(b, 0);
        EXPECT_EQ(a == b, row.shared);
        EXPECT_EQ(table.Name(b), row.shared ? row.first : row.second);
        EXPECT_EQ(table.Used(), row.shared ? 1 : 2);
        EXPECT_EQ(table.References(a), row.shared ? 2 : 1);
    }
}

TEST_F(AtomTableTest, EntryLivesUntilItsLastReferenceIsDropped) {
    Atom a = table.AddAtom("Hello");
    ASSERT_EQ(table.AddAtom("HELLO"), a);
    ASSERT_EQ(table.AddAtom("hello"), a);
    EXPECT_EQ(table.References(a), 3);

    table.DeleteAtom(a);
    table.DeleteAtom(a);
    EXPECT_EQ(table.References(a), 1);
    EXPECT_EQ(table.Name(a), "Hello");

    table.DeleteAtom(a);
    EXPECT_EQ(table.References(a), 0);
    EXPECT_EQ(table.Used(), 0);
    EXPECT_EQ(table.Name(a), "");

    // With the entry gone, the next spelling is the one kept.
    Atom b = table.AddAtom("HELLO");
    EXPECT_EQ(table.Name(b), "HELLO");
}

// A secret text is wiped when its last reference goes; old copies (a freed entry, the tail of a
// freed entry taken again by a shorter text) at once. Live texts stay as they are, and a text
// that is no secret keeps its bytes when freed.
TEST_F(AtomTableTest, ForgottenTextIsWipedWhenItsLastReferenceGoes) {
    Atom stale = table.AddAtom("Hunter2 old");
    table.DeleteAtom(stale);
    Atom shorter = table.AddAtom("ab"); // takes the freed entry: "ab\0ter2 old"
    Atom freed = table.AddAtom("Hunter2 older");
    table.DeleteAtom(freed);
    EXPECT_TRUE(table.AnyBufferHolds("ter2 old"));

    Atom live = table.AddAtom("hunter2");
    ASSERT_EQ(table.AddAtom("HUNTER2"), live);
    table.ForgetText("Hunter2");
    EXPECT_FALSE(table.AnyBufferHolds("ter2 old"));
    EXPECT_EQ(table.Name(shorter), "ab");
    EXPECT_EQ(table.Name(live), "hunter2");
    table.DeleteAtom(live);
    EXPECT_TRUE(table.AnyBufferHolds("hunter2"));
    table.DeleteAtom(live);
    EXPECT_FALSE(table.AnyBufferHolds("unter2"));

    // Wiped entries are used again, and a text that lands there is no secret.
    Atom again = table.AddAtom("plain text");
    EXPECT_EQ(table.Name(again), "plain text");
    table.DeleteAtom(again);
    EXPECT_TRUE(table.AnyBufferHolds("plain text"));
}

TEST_F(AtomTableTest, EmptyTextIsAtomZero) {
    EXPECT_EQ(table.AddAtom(""), 0);
    EXPECT_EQ(table.Used(), 0);
    char buffer[8] = "junk";
    EXPECT_EQ(table.GetAtomName(0, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(table.References(0), 0);
}

TEST_F(AtomTableTest, StoresAtMost255AndReadsBackAtMostSizeMinusOne) {
    const std::string t255(255, 'x');
    const std::string t300 = t255 + std::string(45, 'y');

    Atom a = table.AddAtom(t255);
    ASSERT_NE(a, 0);
    // The text is cut at 255 on the way in, so the longer one is the same entry.
    EXPECT_EQ(table.AddAtom(t300), a);

    char buffer[300];
    EXPECT_EQ(table.GetAtomName(a, buffer, 255), 254);
    EXPECT_EQ(std::string(buffer), t255.substr(0, 254));
    EXPECT_EQ(table.GetAtomName(a, buffer, 256), 255);
    EXPECT_EQ(std::string(buffer), t255);
    EXPECT_EQ(table.GetAtomName(a, buffer, 4), 3);
    EXPECT_STREQ(buffer, "xxx");
    EXPECT_EQ(table.GetAtomName(a, buffer, 1), 0);
    EXPECT_STREQ(buffer, "");
    // Name reads as the interpreter does, with a buffer of 255.
    EXPECT_EQ(table.Name(a).size(), 254u);

    Atom b = table.AddAtom(std::string(254, 'z'));
    EXPECT_EQ(table.Name(b), std::string(254, 'z'));
}

TEST_F(AtomTableTest, DeletingUnknownAtomsIsHarmless) {
    Atom kept = table.AddAtom("kept");
    Atom gone = table.AddAtom("gone");
    table.DeleteAtom(gone);

    const Atom strangers[] = {0, 1, 0x1234, static_cast<Atom>(ATOM_FIRST - 1), gone, 0xFFFF};
    for (Atom a : strangers) {
        SCOPED_TRACE(a);
        table.DeleteAtom(a);
        EXPECT_EQ(table.Used(), 1);
        EXPECT_EQ(table.References(kept), 1);
        EXPECT_EQ(table.Name(kept), "kept");
        EXPECT_EQ(table.References(a), 0);
    }
    EXPECT_NE(table.AddAtom("another"), 0);
}

TEST_F(AtomTableTest, FullTableGivesZeroForNewTextsOnly) {
    std::set<Atom> atoms;
    for (int i = 0; i < ATOM_CAPACITY; ++i) {
        Atom a = table.AddAtom("text " + std::to_string(i));
        ASSERT_NE(a, 0) << i;
        atoms.insert(a);
    }
    EXPECT_EQ(atoms.size(), static_cast<std::size_t>(ATOM_CAPACITY));
    EXPECT_EQ(table.Used(), ATOM_CAPACITY);

    EXPECT_EQ(table.AddAtom("one more"), 0);
    EXPECT_EQ(table.AddAtom(""), 0);
    // A text already there only gains a reference.
    Atom seven = table.AddAtom("TEXT 7");
    ASSERT_NE(seven, 0);
    EXPECT_EQ(table.Name(seven), "text 7");
    EXPECT_EQ(table.References(seven), 2);

    // Freeing one entry makes room for one new text.
    Atom eight = table.AddAtom("text 8");
    table.DeleteAtom(eight);
    table.DeleteAtom(eight);
    Atom added = table.AddAtom("one more");
    EXPECT_NE(added, 0);
    EXPECT_EQ(table.Name(added), "one more");
    EXPECT_EQ(table.AddAtom("and another"), 0);
}

TEST_F(AtomTableTest, EmptyingAFullTableInAnyOrderKeepsTheOthersIntact) {
    std::vector<Atom> atoms;
    for (int i = 0; i < ATOM_CAPACITY; ++i)
        atoms.push_back(table.AddAtom("entry " + std::to_string(i)));

    // Every other entry first, so that entries leave the middle of their hash chains.
    for (std::size_t i = 0; i < atoms.size(); i += 2)
        table.DeleteAtom(atoms[i]);
    EXPECT_EQ(table.Used(), ATOM_CAPACITY / 2);
    for (std::size_t i = 1; i < atoms.size(); i += 2) {
        ASSERT_EQ(table.Name(atoms[i]), "entry " + std::to_string(i));
        // Looking a text up again still finds its entry.
        ASSERT_EQ(table.AddAtom("ENTRY " + std::to_string(i)), atoms[i]);
        table.DeleteAtom(atoms[i]);
    }
    for (std::size_t i = atoms.size() - 1; i < atoms.size(); i -= 2)
        table.DeleteAtom(atoms[i]);
    EXPECT_EQ(table.Used(), 0);

    // The freed slots are usable again.
    for (int i = 0; i < ATOM_CAPACITY; ++i)
        ASSERT_NE(table.AddAtom("again " + std::to_string(i)), 0) << i;
    EXPECT_EQ(table.AddAtom("overflow"), 0);
}

// Entries are made only when first needed, but numbered as from one free list through the
// whole table: freed entries first, the last freed first.
TEST_F(AtomTableTest, EntriesAreNumberedAsFromOneFreeList) {
    Atom a = table.AddAtom("a");
    Atom b = table.AddAtom("b");
    Atom c = table.AddAtom("c");
    EXPECT_EQ(a, ATOM_FIRST);
    EXPECT_EQ(b, ATOM_FIRST + 1);
    EXPECT_EQ(c, ATOM_FIRST + 2);
    table.DeleteAtom(a);
    table.DeleteAtom(b);
    EXPECT_EQ(table.AddAtom("d"), b);
    EXPECT_EQ(table.AddAtom("e"), a);
    EXPECT_EQ(table.AddAtom("f"), ATOM_FIRST + 3);
    table.Reset();
    EXPECT_EQ(table.References(c), 0);
    EXPECT_EQ(table.AddAtom("g"), ATOM_FIRST);
}

// The shortcuts of the parser and the assignments give what AddAtom of the text gives.
TEST_F(AtomTableTest, AddAtomOfGivesWhatAddAtomOfTheTextReadBackGives) {
    const std::string t255(255, 'x');
    struct Row {
        std::string text;
        bool sameAtom; // the text reads back whole
    };
    const Row rows[] = {{"Hello", true}, {std::string(254, 'y'), true}, {t255, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text.size());
        table.Reset();
        Atom a = table.AddAtom(row.text);
        Atom of = table.AddAtomOf(a);
        EXPECT_EQ(of == a, row.sameAtom);
        EXPECT_EQ(of, table.AddAtom(table.Name(a)));
        EXPECT_EQ(table.References(a), row.sameAtom ? 3 : 1);
    }
    Atom gone = table.AddAtom("gone");
    table.DeleteAtom(gone);
    EXPECT_EQ(table.AddAtomOf(gone), 0);
    EXPECT_EQ(table.AddAtomOf(0), 0);
    EXPECT_EQ(table.AddAtomOf(0x1234), 0);
}

TEST_F(AtomTableTest, LookupFindsTheEntryWithoutAReference) {
    Atom a = table.AddAtom("Hello");
    EXPECT_EQ(table.Lookup("HELLO", AtomTable::Hash("HELLO")), a);
    EXPECT_EQ(table.Lookup("Hell", AtomTable::Hash("Hell")), 0);
    EXPECT_EQ(table.Lookup("", AtomTable::Hash("")), 0);
    EXPECT_EQ(table.References(a), 1);
    EXPECT_EQ(table.Used(), 1);
    EXPECT_TRUE(table.HoldsExactly(a, "Hello"));
    EXPECT_FALSE(table.HoldsExactly(a, "HELLO"));
    EXPECT_FALSE(table.HoldsExactly(a, "Hello "));
}

// What was found by text stays found while no entry comes or goes.
TEST_F(AtomTableTest, GenerationChangesOnlyWhenAnEntryIsMadeOrFreed) {
    auto changes = [this](auto step) {
        std::uint64_t before = table.Generation();
        step();
        return table.Generation() != before;
    };
    Atom a = 0;
    EXPECT_TRUE(changes([&] { a = table.AddAtom("one"); }));
    EXPECT_FALSE(changes([&] { table.AddAtom("ONE"); }));
    EXPECT_FALSE(changes([&] { table.AddAtomOf(a); }));
    EXPECT_FALSE(changes([&] { table.DeleteAtom(a); }));
    EXPECT_FALSE(changes([&] { table.DeleteAtom(a); }));
    EXPECT_TRUE(changes([&] { table.DeleteAtom(a); }));
    EXPECT_FALSE(changes([&] { table.DeleteAtom(a); }));
    EXPECT_TRUE(changes([&] { table.Reset(); }));
}

// The interpreter's own table running out: a status, never a crash or a lost value.
class FullAtomTableTest : public test::SimFixture {};

TEST_F(FullAtomTableTest, ParseLineReportsOutOfMemoryForNewTexts) {
    ASSERT_NE(Atoms().AddAtom("known"), 0);
    test::FillAtomTable();

    struct Row {
        const char* text;
        StatusCode status;
        int count; // parameters kept
    };
    const Row rows[] = {
        {"MESSAGE \"brand new\"", ERR_OUT_OF_MEMORY, 0},
        {"GOTO NewLabel", ERR_OUT_OF_MEMORY, 0},
        // What is gathered before the failure stays in the record.
        {"MESSAGE \"known\", 5, \"brand new\"", ERR_OUT_OF_MEMORY, 2},
        // No entry is needed for these.
        {"MESSAGE \"\"", STATUS_OK, 1},
        {"MESSAGE \"KNOWN\" Known", STATUS_OK, 2},
        {"WAIT 5 * 2", STATUS_OK, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        ParsedLine line;
        EXPECT_EQ(ParseLine(row.text, line), row.status);
        EXPECT_EQ(line.count, row.count);
        ReleaseLineAtoms(line);
    }
}

TEST_F(FullAtomTableTest, StoringANewTextLeavesTheVariableAsItWas) {
    ASSERT_EQ(StoreStringVariable(VAR_STRING, 0, "old"), STATUS_OK);
    ASSERT_EQ(StoreStringVariable(VAR_STRING | VAR_ELEMENT, 9, "old element"), STATUS_OK);
    test::FillAtomTable();

    EXPECT_EQ(StoreStringVariable(VAR_STRING, 0, "new"), ERR_OUT_OF_MEMORY);
    EXPECT_EQ(StoreStringVariable(VAR_STRING | VAR_ELEMENT, 9, "new"), ERR_OUT_OF_MEMORY);
    ParsedLine line;
    EXPECT_EQ(ParseLine("$A = \"new\"", line), ERR_OUT_OF_MEMORY);
    EXPECT_EQ(ParseLine("$[9] = \"new\" & \"er\"", line), ERR_OUT_OF_MEMORY);

    char buffer[256];
    ReadString(VAR_STRING, 0, buffer);
    EXPECT_STREQ(buffer, "old");
    ReadString(VAR_STRING | VAR_ELEMENT, 9, buffer);
    EXPECT_STREQ(buffer, "old element");

    // The empty text and texts already in the table need no new entry.
    EXPECT_EQ(ParseLine("$B = \"OLD\"", line), STATUS_ASSIGNED);
    ReadString(VAR_STRING, 1, buffer);
    EXPECT_STREQ(buffer, "old");
    EXPECT_EQ(ParseLine("$A = \"\"", line), STATUS_ASSIGNED);
    EXPECT_EQ(ReadStringAtom(VAR_STRING, 0), 0);
}

} // namespace
} // namespace tavrin
