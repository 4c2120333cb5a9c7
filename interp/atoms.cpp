#include "interp/atoms.h"

#include <algorithm>
#include <cstring>

#include "interp/ansi.h"

namespace tavrin {

AtomTable::AtomTable() : entries_(new Entry[ATOM_CAPACITY]) {
    Reset();
}

void AtomTable::Reset() {
    for (int i = 0; i < ATOM_CAPACITY; ++i) {
        entries_[i].refs = 0;
        entries_[i].next = static_cast<std::uint16_t>(i + 1 < ATOM_CAPACITY ? i + 1 : kNone);
        entries_[i].length = 0;
        entries_[i].text[0] = 0;
    }
    std::fill(std::begin(buckets_), std::end(buckets_), kNone);
    freeList_ = 0;
    used_ = 0;
}

std::uint32_t AtomTable::Hash(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (char c : text) {
        h ^= AnsiUpperChar(static_cast<unsigned char>(c));
        h *= 16777619u;
    }
    return h;
}

Atom AtomTable::AddAtom(std::string_view text, std::uint32_t hash) {
    if (text.empty()) return 0;
    if (text.size() > ATOM_MAX_TEXT) {
        text = text.substr(0, ATOM_MAX_TEXT);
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
    if (freeList_ == kNone) return 0;
    std::uint16_t slot = freeList_;
    Entry& e = entries_[slot];
    freeList_ = e.next;
    e.refs = 1;
    e.length = static_cast<std::uint8_t>(text.size());
    std::memcpy(e.text, text.data(), text.size());
    e.text[text.size()] = 0;
    e.bucket = static_cast<std::uint16_t>(bucket);
    e.next = buckets_[bucket];
    buckets_[bucket] = slot;
    ++used_;
    return static_cast<Atom>(ATOM_FIRST + slot);
}

const AtomTable::Entry* AtomTable::Find(Atom atom) const {
    if (atom < ATOM_FIRST) return nullptr;
    const Entry& e = entries_[atom - ATOM_FIRST];
    return e.refs ? &e : nullptr;
}

void AtomTable::DeleteAtom(Atom atom) {
    if (!Find(atom)) return;
    std::uint16_t slot = static_cast<std::uint16_t>(atom - ATOM_FIRST);
    Entry& e = entries_[slot];
    if (--e.refs) return;
    std::uint16_t* link = &buckets_[e.bucket];
    while (*link != slot)
        link = &entries_[*link].next;
    *link = e.next;
    e.next = freeList_;
    freeList_ = slot;
    --used_;
}

int AtomTable::GetAtomName(Atom atom, char* buffer, int size) const {
    if (size <= 0) return 0;
    const Entry* e = Find(atom);
    int n = e ? std::min<int>(e->length, size - 1) : 0;
    if (n) std::memcpy(buffer, e->text, static_cast<std::size_t>(n));
    buffer[n] = 0;
    return n;
}

std::string AtomTable::Name(Atom atom) const {
    char buffer[ATOM_MAX_TEXT + 1];
    int n = GetAtomName(atom, buffer, ATOM_MAX_TEXT);
    return std::string(buffer, static_cast<std::size_t>(n));
}

std::string_view AtomTable::View(Atom atom) const {
    const Entry* e = Find(atom);
    if (!e) return {};
    return {e->text, std::min<std::size_t>(e->length, ATOM_MAX_TEXT - 1)};
}

int AtomTable::References(Atom atom) const {
    const Entry* e = Find(atom);
    return e ? static_cast<int>(e->refs) : 0;
}

AtomTable g_atoms;

} // namespace tavrin
