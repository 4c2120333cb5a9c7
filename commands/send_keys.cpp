// SENDKEYS and SEND: keys for the focus window.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "commands/handlers.h"
#include "commands/input_key_names.h"
#include "commands/windows.h"
#include "interp/ansi.h"
#include "platform/platform.h"

namespace tavrin {

namespace {

// Parts of a key message's lParam: the repeat count in the low word, the scan code from bit 16,
// then the extended-key bit, the Alt context bit and the two top bits that mark a release. They do
// not overlap, so adding each one once works like an OR.
constexpr std::uint32_t kRepeatOne = 0x00000001;
constexpr std::uint32_t kExtended = 0x01000000;
constexpr std::uint32_t kAltContext = 0x20000000;
constexpr std::uint32_t kReleased = 0xC0000000;
constexpr std::uint32_t kCharData = 0xC0380001;

// The high bit of a key's state byte means that it is down; the low bit is the toggle of a lock
// key.
constexpr std::uint8_t kDown = 0x80;
// Owner chains cannot loop on Windows; the bound keeps a broken desktop from hanging the run.
constexpr int kMaxOwners = 256;

// A modifier held for one key. right marks its messages with kExtended, which tells the right-hand
// key from the left.
struct Modifier {
    bool held = false;
    bool right = false;
};

// One key's prefixes. Walk starts a new one for each key, so nothing carries over to the next.
struct Item {
    Modifier alt, ctrl, shift;
    bool extended = false;
};

class KeySender {
  public:
    // Hardware input stays off from here to the destructor, so real typing cannot mix with the
    // posted keys. The state is read after that, and state_ is then the copy that each change is
    // made in and written from.
    explicit KeySender(InputApi& input) : in_(input) {
        altScan_ = Scan(in_.MapVirtualKey(VK_MENU, 0));
        ctrlScan_ = Scan(in_.MapVirtualKey(VK_CONTROL, 0));
        shiftScan_ = Scan(in_.MapVirtualKey(VK_SHIFT, 0));
        in_.EnableHardwareInput(false);
        in_.GetKeyboardState(state_);
    }
    ~KeySender() { in_.EnableHardwareInput(true); }
    KeySender(const KeySender&) = delete;
    KeySender& operator=(const KeySender&) = delete;

    void Walk(std::string_view text);

  private:
    static std::uint32_t Scan(unsigned code) { return code & 0xFF; }
    static Hwnd Target();
    void Press(Hwnd target, const Item& item, std::uint8_t vk, std::uint32_t scan);
    void Modifiers(Hwnd target, const Item& item, bool down, unsigned message, std::uint32_t ctx);
    // Changes the copy and writes the whole table, so the system's key state follows the modifier
    // messages just posted.
    void Apply(std::uint8_t vk, std::uint8_t value) {
        state_[vk] = value;
        in_.SetKeyboardState(state_);
    }
    // A lock key that was pressed may have changed its toggle: writing the old one back would
    // press it again.
    void KeepLockToggles() {
        std::uint8_t now[256];
        in_.GetKeyboardState(now);
        for (int vk : {VK_CAPITAL, VK_NUMLOCK, VK_SCROLL})
            state_[vk] = now[vk];
    }
    // Releases the modifiers in the key table after each key. Alt depends on this: Press posts its
    // release message but leaves its state byte down.
    void EndItem() {
        state_[VK_MENU] = state_[VK_CONTROL] = state_[VK_SHIFT] = 0;
        in_.SetKeyboardState(state_);
    }

    InputApi& in_;
    std::uint32_t altScan_ = 0, ctrlScan_ = 0, shiftScan_ = 0;
    std::uint8_t state_[256] = {};
};

// Climbs from the focus window to the last owner in its chain; a focus window with no owner is the
// target itself. 0 when nothing has the focus.
Hwnd KeySender::Target() {
    WindowApi& w = *Os().windows;
    Hwnd target = w.GetFocus();
    if (!target) return 0;
    for (int i = 0; i < kMaxOwners; ++i) {
        Hwnd owner = w.GetWindow(target, GW_OWNER);
        if (!owner) break;
        target = owner;
    }
    return target;
}

// Shift and Ctrl, in press order (Shift, Ctrl) or release order (Ctrl, Shift).
void KeySender::Modifiers(Hwnd target, const Item& item, bool down, unsigned message,
                          std::uint32_t ctx) {
    struct One {
        const Modifier& m;
        std::uint8_t vk;
        std::uint32_t scan;
    };
    const One shift{item.shift, VK_SHIFT, shiftScan_};
    const One ctrl{item.ctrl, VK_CONTROL, ctrlScan_};
    const One order[2] = {down ? shift : ctrl, down ? ctrl : shift};
    for (const One& one : order) {
        if (!one.m.held) continue;
        // With a Shift scan code of 0x2A the press is 0x002A0001 and the release 0xC02A0001. Scan
        // has cut the code to 8 bits, so it cannot spill into the flag bits.
        std::uint32_t lParam = kRepeatOne + (one.scan << 16) + ctx;
        if (one.m.right) lParam += kExtended;
        if (!down) lParam += kReleased;
        in_.PostKeyMessage(target, message, one.vk, lParam);
        Apply(one.vk, down ? kDown : 0);
    }
}

// Posts one complete stroke: Alt, Shift and Ctrl down, the key down and up, then Ctrl, Shift and
// Alt up. While Alt is held, the others travel as WM_SYSKEYDOWN and WM_SYSKEYUP.
void KeySender::Press(Hwnd target, const Item& item, std::uint8_t vk, std::uint32_t scan) {
    const bool alt = item.alt.held;
    const unsigned down = alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
    const unsigned up = alt ? WM_SYSKEYUP : WM_KEYUP;
    const std::uint32_t ctx = alt ? kAltContext : 0;
    const std::uint32_t altRight = item.alt.right ? kExtended : 0;

    // Alt's own press is a plain key-down with the context bit, as the Alt key gives it.
    if (alt) {
        in_.PostKeyMessage(target, WM_KEYDOWN, VK_MENU,
                           kRepeatOne + (altScan_ << 16) + kAltContext + altRight);
        Apply(VK_MENU, kDown);
    }
    Modifiers(target, item, true, down, ctx);

    // With no modifier held, no Apply has run for this key, so the table is written here before
    // the key's messages.
    in_.SetKeyboardState(state_);
    std::uint32_t lParam = kRepeatOne + (scan << 16) + ctx;
    if (item.extended) lParam += kExtended;
    in_.PostKeyMessage(target, down, vk, lParam);
    in_.PostKeyMessage(target, up, vk, lParam + kReleased);
    // This has to come before the releases below: their Apply writes back all of state_, lock
    // toggles included.
    if (vk == VK_CAPITAL || vk == VK_NUMLOCK || vk == VK_SCROLL) KeepLockToggles();

    Modifiers(target, item, false, up, ctx);
    if (alt)
        in_.PostKeyMessage(target, WM_SYSKEYUP, VK_MENU,
                           kRepeatOne + (altScan_ << 16) + kReleased + kAltContext + altRight);
}

// Each round reads the prefixes, then one key, and sends it. /A, /C and /S hold Alt, Ctrl and
// Shift for that key alone: "/Sab" is Shift+A, then a plain B.
void KeySender::Walk(std::string_view text) {
    const std::size_t n = text.size();
    std::size_t pos = 0;
    while (pos < n) {
        Item item;
        // /E marks whatever follows it. In "/E/Ca" it is used up by Ctrl, which becomes the right
        // one, while in "/Ea" it stays for the key. In "//" the second slash ends the prefixes and
        // is typed.
        while (pos < n && text[pos] == '/') {
            ++pos;
            if (pos == n) break;
            Modifier* m = nullptr;
            switch (AnsiUpperChar(static_cast<unsigned char>(text[pos]))) {
            case 'A':
                m = &item.alt;
                break;
            case 'C':
                m = &item.ctrl;
                break;
            case 'S':
                m = &item.shift;
                break;
            case 'E':
                item.extended = true;
                ++pos;
                continue;
            }
            if (!m) break; // any other character is the key itself, even a second '/'
            m->held = true;
            if (item.extended) {
                m->right = true;
                item.extended = false;
            }
            ++pos;
        }
        // Prefixes with no key after them: nothing to press.
        if (pos == n) {
            EndItem();
            break;
        }

        std::uint8_t vk = 0;
        std::uint32_t scan = 0;
        const unsigned char c = static_cast<unsigned char>(text[pos]);
        bool typed = true;
        if (c == '{') {
            std::size_t name = pos + 1;
            while (name < n && text[name] == ' ')
                ++name;
            vk =
                static_cast<std::uint8_t>(KeyNameVirtualKey(text.substr(name), KEY_NAMES_SENDKEYS));
            scan = Scan(in_.MapVirtualKey(vk, 0));
            // Continues after the closing brace; without one, the name uses up the rest of the
            // text.
            std::size_t close = text.find('}', name);
            pos = close == std::string_view::npos ? n : close + 1;
        } else {
            // The low byte is the virtual key and the high byte the shift state it needs; -1 means
            // that no key gives this character. On a US layout 'A' returns 0x0141: key 0x41 with
            // Shift.
            const std::int16_t r = in_.VkKeyScan(c);
            typed = r != -1;
            if (typed) {
                vk = static_cast<std::uint8_t>(r & 0xFF);
                const unsigned shifts = (static_cast<std::uint16_t>(r) >> 8) & 0xFF;
                // These add to the prefixes and never clear one. A character that needs AltGr has
                // both the Ctrl and Alt bits set.
                if (shifts & 0x01) item.shift.held = true;
                if (shifts & 0x02) item.ctrl.held = true;
                if (shifts & 0x04) item.alt.held = true;
                const std::uint32_t oem = in_.OemKeyScan(in_.AnsiToOem(c));
                // A key the layout has but the OEM table lacks still has its own scan code.
                scan = (oem & 0xFFFF) == 0xFFFF ? Scan(in_.MapVirtualKey(vk, 0)) : Scan(oem);
            }
            ++pos;
        }

        // Looked up again for each key, so later keys follow a change of focus. With no focus
        // window the key is skipped and the walk goes on.
        if (Hwnd target = Target()) {
            // A character without a key is posted directly as WM_CHAR, and its prefixes have no
            // effect.
            if (typed)
                Press(target, item, vk, scan);
            else
                in_.PostKeyMessage(target, WM_CHAR, c, kCharData);
        }
        EndItem();
    }
}

} // namespace

StatusCode SendKeysCommand(ParsedLine& line) {
    if (line.count == 0) return ERR_MISSING_PARAMETER;
    std::string keys;
    if (StatusCode status = ReadTitleParameter(line, 0, keys); status != STATUS_OK) return status;
    // The text is read as a C string: a NUL ends it.
    keys.resize(keys.find('\0') == std::string::npos ? keys.size() : keys.find('\0'));
    // Tested after the cut, so a text that begins with a NUL counts as empty too.
    if (keys.empty()) return ERR_EMPTY_STRING;
    // Lives until the command returns, which keeps hardware input off for the whole walk.
    KeySender sender(*Os().input);
    sender.Walk(keys);
    return STATUS_OK;
}

} // namespace tavrin
