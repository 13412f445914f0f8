// Numbers that the keyboard path shares with the operating system. They carry
// the values of the Win32 constants under names of our own, so that portable
// code never needs windows.h (whose macros would clash with them).
#pragma once

#include <cstdint>

namespace tivolen {

// Placed in the extra-information field of every key event the program
// injects; the hook lets such events pass before looking at anything else.
inline constexpr std::uintptr_t InjectedMarker = 111;

// Virtual keys.
inline constexpr std::uint32_t VkCancel = 3;  // Break: Ctrl+Pause
inline constexpr std::uint32_t VkBack = 8;
inline constexpr std::uint32_t VkTab = 9;
inline constexpr std::uint32_t VkReturn = 13;
inline constexpr std::uint32_t VkShift = 16;
inline constexpr std::uint32_t VkControl = 17;
inline constexpr std::uint32_t VkMenu = 18;  // Alt
inline constexpr std::uint32_t VkPause = 19;
inline constexpr std::uint32_t VkCapital = 20;
inline constexpr std::uint32_t VkEscape = 27;
inline constexpr std::uint32_t VkSpace = 32;
inline constexpr std::uint32_t VkEnd = 35;
inline constexpr std::uint32_t VkHome = 36;
inline constexpr std::uint32_t VkLeft = 37;
inline constexpr std::uint32_t VkRight = 39;
inline constexpr std::uint32_t VkDelete = 46;
inline constexpr std::uint32_t VkA = 65;
inline constexpr std::uint32_t VkV = 86;
inline constexpr std::uint32_t VkZ = 90;
inline constexpr std::uint32_t VkLWin = 91;
inline constexpr std::uint32_t VkRWin = 92;
inline constexpr std::uint32_t VkNumpad1 = 97;
inline constexpr std::uint32_t VkF1 = 112;
inline constexpr std::uint32_t VkNumLock = 144;
inline constexpr std::uint32_t VkScroll = 145;
inline constexpr std::uint32_t VkLShift = 160;
inline constexpr std::uint32_t VkRShift = 161;
inline constexpr std::uint32_t VkLControl = 162;
inline constexpr std::uint32_t VkRControl = 163;
inline constexpr std::uint32_t VkLMenu = 164;
inline constexpr std::uint32_t VkRMenu = 165;
inline constexpr std::uint32_t VkPacket = 231;  // a Unicode unit sent as a key

// Scan codes of the two Shift keys.
inline constexpr std::uint32_t ScanLShift = 42;
inline constexpr std::uint32_t ScanRShift = 54;

// Flags of a low-level key event record (KeyEvent::flags).
inline constexpr std::uint32_t LlkhfExtended = 0x01;
inline constexpr std::uint32_t LlkhfInjected = 0x10;
inline constexpr std::uint32_t LlkhfAltDown = 0x20;
inline constexpr std::uint32_t LlkhfUp = 0x80;

// Flags of an injected key event (KeyInput::dwFlags, keybd_event flags).
inline constexpr std::uint32_t KeyEventFExtendedKey = 0x1;
inline constexpr std::uint32_t KeyEventFKeyUp = 0x2;
inline constexpr std::uint32_t KeyEventFUnicode = 0x4;

// ToUnicodeEx flag: the keyboard state, a pending dead key included, is
// left as it was (Windows 10 1607 and later; older systems ignore it).
inline constexpr std::uint32_t ToUnicodeKeepState = 0x4;

// MapVirtualKeyW translation types.
inline constexpr std::uint32_t MapVkVkToVsc = 0;
inline constexpr std::uint32_t MapVkVscToVk = 1;

// Edit control styles (GWL_STYLE of a control of the class "Edit").
inline constexpr std::uint32_t EsMultiline = 0x0004;
inline constexpr std::uint32_t EsPassword = 0x0020;
inline constexpr std::uint32_t EsReadOnly = 0x0800;
inline constexpr std::uint32_t EsNumber = 0x2000;

// MessageBeep sound of the keyboard path's failures (MB_ICONHAND).
inline constexpr std::uint32_t MbIconHand = 0x10;

}  // namespace tivolen
