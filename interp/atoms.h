// The string table: reference-counted, case-insensitive, first spelling kept.
#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace tavrin {

using Atom = std::uint16_t;

inline constexpr int ATOM_MAX_TEXT = 255;
// Atoms are numbered from 0xC000 up, as string atoms are on Windows; 0 is the empty text.
inline constexpr Atom ATOM_FIRST = 0xC000;
inline constexpr int ATOM_CAPACITY = 0x4000;

class AtomTable {
  public:
    AtomTable();
    AtomTable(const AtomTable&) = delete;
    AtomTable& operator=(const AtomTable&) = delete;

    // Adds one reference. The empty text gives 0; a full table also gives 0. Texts longer than
    // 255 characters are cut there.
    Atom AddAtom(std::string_view text) { return AddAtom(text, Hash(text)); }
    // With the text's Hash already known.
    Atom AddAtom(std::string_view text, std::uint32_t hash);
    static std::uint32_t Hash(std::string_view text);
    // AddAtom of the text that atom reads back with a buffer of 255, without looking it up when
    // that is the atom's whole text. 0 for the empty text, an unknown atom or a full table.
    Atom AddAtomOf(Atom atom);
    // The atom that AddAtom(text) would find, without adding a reference; 0 when it would make
    // a new entry.
    Atom Lookup(std::string_view text, std::uint32_t hash) const;
    // True when atom's entry holds text exactly, letter case included.
    bool HoldsExactly(Atom atom, std::string_view text) const {
        const Entry* e = Find(atom);
        return e && e->length == text.size() && std::memcmp(e->text, text.data(), text.size()) == 0;
    }
    // Drops one reference and frees the entry when none is left. Unknown atoms are ignored.
    void DeleteAtom(Atom atom);
    // Copies at most size - 1 characters and a NUL; returns the length copied, 0 for an
    // unknown atom (buffer then holds the empty text).
    int GetAtomName(Atom atom, char* buffer, int size) const;
    std::string Name(Atom atom) const;
    // The text as GetAtomName with a buffer of 255 reads it, without a copy; valid until the
    // atom is deleted.
    std::string_view View(Atom atom) const {
        const Entry* e = Find(atom);
        if (!e) return {};
        return {e->text, e->length < ATOM_MAX_TEXT ? e->length : std::size_t{ATOM_MAX_TEXT - 1}};
    }
    // Every entry's text lies in a buffer of this many bytes: a copy may read that far.
    static constexpr std::size_t kTextBuffer = ATOM_MAX_TEXT + 1;

    int Used() const { return used_; }
    // Changes whenever an entry is made or freed: what was found by text is found again while
    // it stays the same.
    std::uint64_t Generation() const { return generation_; }
    // Entries that can still be made.
    int Free() const { return ATOM_CAPACITY - used_; }
    int References(Atom atom) const;
    // Empties the table; for tests.
    void Reset();

    // The text is a secret (a password): every entry that holds it, in any letter case, is
    // overwritten when its last reference goes. What the table keeps besides its live texts
    // (freed entries, old bytes after a text's NUL), where an earlier copy may lie, is
    // overwritten now. One pass over the entries used so far; nothing else pays for it.
    void ForgetText(std::string_view text);
    // For tests: whether the bytes lie anywhere in the entries' buffers, freed ones included.
    bool AnyBufferHolds(std::string_view bytes) const;

  private:
    struct Entry {
        std::uint32_t refs;
        std::uint16_t next;   // chain in the bucket, kNone at the end
        std::uint16_t bucket; // so that deleting needs no hash
        std::uint8_t length;
        bool secret; // false on the free list and in entries never used
        char text[ATOM_MAX_TEXT + 1];
    };
    static void Wipe(Entry& e);
    static constexpr std::uint16_t kNone = 0xFFFF;
    static constexpr int kBuckets = 0x4000;

    const Entry* Find(Atom atom) const {
        std::uint32_t slot = static_cast<std::uint32_t>(atom) - ATOM_FIRST;
        if (atom < ATOM_FIRST || slot >= fresh_) return nullptr;
        const Entry& e = entries_[slot];
        return e.refs ? &e : nullptr;
    }

    // Entries from fresh_ on have never been used and are not initialised: the table costs
    // nothing until it fills. Freed entries go on freeList_ and are taken first, so atoms are
    // numbered as from one free list running through the whole table.
    std::unique_ptr<Entry[]> entries_;
    std::uint16_t buckets_[kBuckets];
    std::uint16_t freeList_;
    std::uint32_t fresh_;
    int used_;
    std::uint64_t generation_ = 0;
};

// Overwrites n bytes with zeros so that the compiler cannot drop the stores, for texts that
// must not outlive their use.
void WipeBytes(void* p, std::size_t n);

// The process-wide table that parameters and variables use.
extern AtomTable g_atoms;
inline AtomTable& Atoms() {
    return g_atoms;
}

} // namespace tavrin
