// TYPE: key items as scan codes for the system service.
#include <cstdint>
#include <string_view>

#include "commands/handlers.h"
#include "commands/input_key_names.h"
#include "interp/ansi.h"
#include "interp/variables.h"
#include "platform/platform.h"

namespace tavrin {

namespace {

constexpr std::uint8_t BREAK_BIT = 0x80;
// Right-hand and extended keys are marked by this byte before their code.
constexpr std::uint8_t EXTENDED_PREFIX = 0x00;
// The right Shift key has no prefix: its make code is the left one's + 12.
constexpr std::uint8_t RIGHT_SHIFT_OFFSET = 12;

struct KeyItem {
    bool alt = false, ctrl = false, shift = false;
    bool rightAlt = false, rightCtrl = false, rightShift = false;
    bool extended = false; // /E stands directly before the key
    unsigned vk = 0;
};

struct ModifierScans {
    std::uint8_t alt, ctrl, shift;
};

// Short sequences: at most ten bytes, well inside the service's 64.
class Codes {
  public:
    void Add(std::uint8_t b) { bytes_[length_++] = b; }
    void AddExtended(std::uint8_t b) {
        Add(EXTENDED_PREFIX);
        Add(b);
    }
    void Send(SystemServiceApi& service) const { service.TypeScanCodes(bytes_, length_); }

  private:
    std::uint8_t bytes_[16] = {};
    int length_ = 0;
};

void SendItem(const KeyItem& item, std::uint8_t scan, const ModifierScans& m,
              SystemServiceApi& service) {
    const std::uint8_t rightShiftMake = static_cast<std::uint8_t>(m.shift + RIGHT_SHIFT_OFFSET);
    const std::uint8_t rightShiftBreak = static_cast<std::uint8_t>(rightShiftMake + BREAK_BIT);
    auto key = [&](Codes& codes, bool released) {
        std::uint8_t code = static_cast<std::uint8_t>(released ? scan + BREAK_BIT : scan);
        if (!item.extended)
            codes.Add(code);
        else if (item.vk == VK_SHIFT)
            codes.Add(released ? rightShiftBreak : rightShiftMake);
        else
            codes.AddExtended(code);
    };

    Codes press;
    if (item.alt) press.Add(m.alt);
    if (item.ctrl) press.Add(m.ctrl);
    if (item.shift) press.Add(m.shift);
    if (item.rightAlt) press.AddExtended(m.alt);
    if (item.rightCtrl) press.AddExtended(m.ctrl);
    if (item.rightShift) press.Add(rightShiftMake);
    key(press, false);
    press.Send(service);

    Codes release;
    key(release, true);
    if (item.alt) release.Add(static_cast<std::uint8_t>(m.alt + BREAK_BIT));
    if (item.ctrl) release.Add(static_cast<std::uint8_t>(m.ctrl + BREAK_BIT));
    if (item.shift) release.Add(static_cast<std::uint8_t>(m.shift + BREAK_BIT));
    if (item.rightAlt) release.AddExtended(static_cast<std::uint8_t>(m.alt + BREAK_BIT));
    if (item.rightCtrl) release.AddExtended(static_cast<std::uint8_t>(m.ctrl + BREAK_BIT));
    if (item.rightShift) release.Add(rightShiftBreak);
    release.Send(service);
}

// Reads the prefixes of the item at pos. False when they run to the end of the text: such a
// trailing prefix has no key, and the walk ends.
bool ReadPrefixes(std::string_view text, std::size_t& pos, KeyItem& item) {
    while (text[pos] == '/') {
        if (++pos == text.size()) return false;
        unsigned char c = AnsiUpperChar(static_cast<unsigned char>(text[pos]));
        if (c == 'E') {
            item.extended = true;
        } else if (c == 'A' || c == 'C' || c == 'S') {
            // After /E a modifier prefix means the right-hand key only.
            bool right = item.extended;
            item.extended = false;
            bool& flag = c == 'A'   ? (right ? item.rightAlt : item.alt)
                         : c == 'C' ? (right ? item.rightCtrl : item.ctrl)
                                    : (right ? item.rightShift : item.shift);
            flag = true;
        } else {
            return true; // the character after "/" is the key
        }
        if (++pos == text.size()) return false;
    }
    return true;
}

} // namespace

StatusCode TypeCommand(ParsedLine& line) {
    SystemServiceApi* service = Os().service;
    if (!service) return ERR_COMMAND_UNAVAILABLE;
    if (line.count == 0) return ERR_MISSING_PARAMETER;
    if (line.kind[0] != PARAM_STRING) return ERR_INVALID_PARAMETER;
    std::string_view text = ParameterText(line, 0).substr(0, STORED_TEXT_MAX);
    if (text.empty()) return ERR_EMPTY_STRING;

    InputApi& input = *Os().input;
    auto scanOf = [&input](unsigned vk) {
        return static_cast<std::uint8_t>(input.MapVirtualKey(vk, 0) & 0xFF);
    };
    const ModifierScans modifiers{scanOf(VK_MENU), scanOf(VK_CONTROL), scanOf(VK_SHIFT)};
    input.EnableHardwareInput(false);
    std::size_t pos = 0;
    while (pos < text.size()) {
        KeyItem item;
        if (!ReadPrefixes(text, pos, item)) break;
        bool mapped = true;
        if (text[pos] == '{') {
            std::size_t name = pos + 1;
            while (name < text.size() && text[name] == ' ')
                ++name;
            item.vk = KeyNameVirtualKey(text.substr(name), KEY_NAMES_ALL);
            std::size_t close = text.find('}', name);
            pos = close == std::string_view::npos ? text.size() : close + 1;
        } else {
            std::int16_t r = input.VkKeyScan(static_cast<std::uint8_t>(text[pos]));
            ++pos;
            // A character this layout cannot type sends nothing: taken as a virtual key it
            // would press some other key ("(" is the Down arrow).
            mapped = r != -1;
            item.vk = static_cast<unsigned>(r) & 0xFF;
            unsigned shifts = (static_cast<unsigned>(r) >> 8) & 0xFF;
            item.shift = item.shift || (shifts & 0x01);
            item.ctrl = item.ctrl || (shifts & 0x02);
            item.alt = item.alt || (shifts & 0x04);
        }
        if (!mapped) continue;
        std::uint8_t scan = scanOf(item.vk);
        if (scan == 0) continue;
        SendItem(item, scan, modifiers, *service);
    }
    input.EnableHardwareInput(true);
    return STATUS_OK;
}

} // namespace tavrin
