// The simulated keyboard and mouse.
#pragma once
#include "platform/input_api.h"

namespace tavrin::sim {

class SimInput : public InputApi {
  public:
    std::int16_t VkKeyScan(std::uint8_t) override { return -1; }
    std::uint8_t AnsiToOem(std::uint8_t ansi) override { return ansi; }
    std::uint32_t OemKeyScan(std::uint8_t) override { return 0xFFFFFFFF; }
    unsigned MapVirtualKey(unsigned, unsigned) override { return 0; }
    std::string GetKeyNameText(std::uint32_t, int) override { return {}; }
    int ToAscii(unsigned, unsigned, const std::uint8_t*, char*) override { return 0; }
    void GetKeyboardState(std::uint8_t state[256]) override;
    void SetKeyboardState(const std::uint8_t state[256]) override;
    bool EnableHardwareInput(bool enable) override;
    void PostKeyMessage(Hwnd, unsigned, std::uint32_t, std::uint32_t) override {}
    bool SetKeyboardHook(KeyHookProc, void*) override { return false; }
    void UnhookKeyboard() override {}
    void DropKeyMessage() override {}
    void WaitForInput() override {}
    bool GetCursorPos(Point& point) override;
    void MouseEvent(unsigned, int, int, Point) override {}
    bool ExitWindows(std::uint32_t, std::uint16_t) override { return false; }

  private:
    std::uint8_t keys_[256] = {};
    bool hardwareInput_ = true;
    Point cursor_{512, 384};
};

} // namespace tavrin::sim
