/*
 * Texts are turned into 16-bit numbers and back through one fixed pool of entries, each sitting on
 * the chain of its hash bucket while in use. Adding a text walks that chain first, and only a miss
 * takes an entry, from the free list before untouched ones. Every successful add must be matched
 * by one delete, since the count alone decides when an entry is freed. Making or freeing an entry
 * moves the generation on; a mere change of count does not.
 */
#include "interp/atoms.h"

#include <algorithm>
#include <cstring>

#include "interp/ansi.h"

namespace tavrin {

// The entries are left as the allocator gives them: only those below fresh_ are ever read.
AtomTable::AtomTable() : entries_(new Entry[ATOM_CAPACITY]) {
    Reset();
}

// Old texts stay in memory, but with fresh_ at 0 no earlier atom can be found. The generation goes
// up, not back, so results remembered before the reset do not match.
void AtomTable::Reset() {
    std::fill(std::begin(buckets_), std::end(buckets_), kNone);
    freeList_ = kNone;
    fresh_ = 0;
    used_ = 0;
    ++generation_;
}

std::uint32_t AtomTable::Hash(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (char c : text) {
        // Folding case before mixing puts "Abc" and "ABC" in the same bucket, which the case-blind
        // comparison on the chain relies on.
        h ^= AnsiUpperChar(static_cast<unsigned char>(c));
        h *= 16777619u;
    }
    return h;
}

Atom AtomTable::AddAtom(std::string_view text, std::uint32_t hash) {
    if (text.empty()) return 0;
    if (text.size() > ATOM_MAX_TEXT) {
        text = text.substr(0, ATOM_MAX_TEXT);
        // The caller's hash covers the uncut text. Kept, it would file the cut text in another
        // bucket than the same 255 characters added directly.
        hash = Hash(text);
    }
    std::uint32_t bucket = hash % kBuckets;
    for (std::uint16_t i = buckets_[bucket]; i != kNone; i = entries_[i].next) {
        Entry& e = entries_[i];
        if (e.length == text.size() && EqualIgnoreCase({e.text, e.length}, text)) {
            ++e.refs;
            return static_cast<Atom>(ATOM_FIRST + i);
        }
    }
    std::uint16_t slot;
    if (freeList_ != kNone) {
        slot = freeList_;
        // next serves as the free-list link here; it becomes the bucket link again below.
        freeList_ = entries_[slot].next;
    } else if (fresh_ < ATOM_CAPACITY) {
        slot = static_cast<std::uint16_t>(fresh_++);
        // Memory from the allocator holds garbage, so the flag needs a value on first use.
        entries_[slot].secret = false;
    } else {
        return 0;
    }
    Entry& e = entries_[slot];
    e.refs = 1;
    e.length = static_cast<std::uint8_t>(text.size());
    std::memcpy(e.text, text.data(), text.size());
    e.text[text.size()] = 0;
    e.bucket = static_cast<std::uint16_t>(bucket);
    e.next = buckets_[bucket];
    buckets_[bucket] = slot;
    ++used_;
    ++generation_;
    return static_cast<Atom>(ATOM_FIRST + slot);
}

Atom AtomTable::AddAtomOf(Atom atom) {
    const Entry* e = Find(atom);
    if (!e) return 0;
    if (e->length < ATOM_MAX_TEXT) {
        ++entries_[atom - ATOM_FIRST].refs;
        return atom;
    }
    // A 255-character text reads back as 254 characters: another text.
    return AddAtom(View(atom));
}

Atom AtomTable::Lookup(std::string_view text, std::uint32_t hash) const {
    if (text.empty()) return 0;
    if (text.size() > ATOM_MAX_TEXT) {
        text = text.substr(0, ATOM_MAX_TEXT);
        hash = Hash(text);
    }
    for (std::uint16_t i = buckets_[hash % kBuckets]; i != kNone; i = entries_[i].next) {
        const Entry& e = entries_[i];
        if (e.length == text.size() && EqualIgnoreCase({e.text, e.length}, text))
            return static_cast<Atom>(ATOM_FIRST + i);
    }
    return 0;
}

void AtomTable::DeleteAtom(Atom atom) {
    if (!Find(atom)) return;
    // Atoms and slots differ by a constant: 0xC005 is slot 5.
    std::uint16_t slot = static_cast<std::uint16_t>(atom - ATOM_FIRST);
    Entry& e = entries_[slot];
    if (--e.refs) return;
    if (e.secret) [[unlikely]]
        Wipe(e);
    // Following the address of each link lets the head of the chain and a later entry be unlinked
    // by the same assignment.
    std::uint16_t* link = &buckets_[e.bucket];
    while (*link != slot)
        link = &entries_[*link].next;
    *link = e.next;
    e.next = freeList_;
    freeList_ = slot;
    --used_;
    ++generation_;
}

int AtomTable::GetAtomName(Atom atom, char* buffer, int size) const {
    // With no room even for the NUL, the buffer is left untouched.
    if (size <= 0) return 0;
    const Entry* e = Find(atom);
    int n = e ? std::min<int>(e->length, size - 1) : 0;
    if (n) std::memcpy(buffer, e->text, static_cast<std::size_t>(n));
    buffer[n] = 0;
    return n;
}

std::string AtomTable::Name(Atom atom) const {
    char buffer[ATOM_MAX_TEXT + 1];
    // Passing 255 rather than the full 256 bytes makes a 255-character text come back as 254, just
    // as View gives it.
    int n = GetAtomName(atom, buffer, ATOM_MAX_TEXT);
    return std::string(buffer, static_cast<std::size_t>(n));
}

int AtomTable::References(Atom atom) const {
    const Entry* e = Find(atom);
    return e ? static_cast<int>(e->refs) : 0;
}

void WipeBytes(void* p, std::size_t n) {
    volatile unsigned char* bytes = static_cast<volatile unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = 0;
}

// The whole buffer: a copy in blocks may have left an earlier text's tail after the NUL. Out of
// the way of DeleteAtom, which every line calls.
[[gnu::cold, gnu::noinline]] void AtomTable::Wipe(Entry& e) {
    WipeBytes(e.text, sizeof e.text);
    e.length = 0;
    e.secret = false;
}

void AtomTable::ForgetText(std::string_view text) {
    if (text.size() > ATOM_MAX_TEXT) text = text.substr(0, ATOM_MAX_TEXT);
    for (std::uint32_t i = 0; i < fresh_; ++i) {
        Entry& e = entries_[i];
        // Wipe leaves next alone, so the free list stays whole.
        if (!e.refs) {
            Wipe(e);
            continue;
        }
        if (!text.empty() && e.length == text.size() && EqualIgnoreCase({e.text, e.length}, text))
            e.secret = true;
        // A shorter text put into a freed entry leaves the rest of the old one after its NUL.
        std::size_t used = std::size_t{e.length} + 1;
        if (used < sizeof e.text) WipeBytes(e.text + used, sizeof e.text - used);
    }
}

bool AtomTable::AnyBufferHolds(std::string_view bytes) const {
    // An empty search would otherwise match in the first buffer.
    if (bytes.empty()) return false;
    for (std::uint32_t i = 0; i < fresh_; ++i) {
        std::string_view buffer(entries_[i].text, sizeof entries_[i].text);
        if (buffer.find(bytes) != std::string_view::npos) return true;
    }
    return false;
}

AtomTable g_atoms;

} // namespace tavrin
