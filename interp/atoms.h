// The string table: reference-counted, case-insensitive, first spelling kept.
#pragma once
#include <cstdint>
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
    // Drops one reference and frees the entry when none is left. Unknown atoms are ignored.
    void DeleteAtom(Atom atom);
    // Copies at most size - 1 characters and a NUL; returns the length copied, 0 for an
    // unknown atom (buffer then holds the empty text).
    int GetAtomName(Atom atom, char* buffer, int size) const;
    std::string Name(Atom atom) const;
    // The text as GetAtomName with a buffer of 255 reads it, without a copy; valid until the
    // atom is deleted.
    std::string_view View(Atom atom) const;

    int Used() const { return used_; }
    int References(Atom atom) const;
    // Empties the table; for tests.
    void Reset();

  private:
    struct Entry {
        std::uint32_t refs;
        std::uint16_t next;   // chain in the bucket, kNone at the end
        std::uint16_t bucket; // so that deleting needs no hash
        std::uint8_t length;
        char text[ATOM_MAX_TEXT + 1];
    };
    static constexpr std::uint16_t kNone = 0xFFFF;
    static constexpr int kBuckets = 0x4000;

    const Entry* Find(Atom atom) const;

    std::unique_ptr<Entry[]> entries_;
    std::uint16_t buckets_[kBuckets];
    std::uint16_t freeList_;
    int used_;
};

// The process-wide table that parameters and variables use.
extern AtomTable g_atoms;
inline AtomTable& Atoms() { return g_atoms; }

} // namespace tavrin
