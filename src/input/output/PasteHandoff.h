// How the two sides of the clipboard route hand a paste to each other, and a
// look at a field that may complete what is typed (CompletingFields.h). The
// hook thread (PasteQueue.cpp) keeps the order of everything the program
// sends and sends it, Ctrl+V included; the window thread
// (ClipboardKeeper.cpp) does everything with the clipboard. Each side calls
// the other only through work posted to its thread (RunOnHookThread,
// RunOnWindowThread), so neither ever waits for the other. A paste is known
// on both sides by its id.
#pragma once

#include <cstdint>

#include "engine/Text.h"
#include "input/output/CompletingFields.h"
#include "platform/Os.h"

namespace tivolen::keeper {

// On the window thread.
namespace window {
// Keep the user's content, offer text, and answer PasteReady or PasteGivenUp.
void PreparePaste(std::uint32_t id, const Text& text);
// Ctrl+V for the paste is out; or it was not sent and will not be (the
// hook thread gave the paste up before).
void PasteReleased(std::uint32_t id);
void PasteWithdrawn(std::uint32_t id);
// Nothing waits to be pasted any more: the user's content may go back.
void NoPasteWaiting();
void ResetWindowSide();
}  // namespace window

// On the hook thread.
namespace hook {
// The text is offered and monitors have let go of it: Ctrl+V may follow.
void PasteReady(std::uint32_t id);
// The target window took the text.
void PasteTaken(std::uint32_t id);
// The clipboard could not be had, or the target did not take the text in
// time: the paste typed nothing.
void PasteGivenUp(std::uint32_t id);
// The window thread looked at the field of the erase at the queue's front.
void EditSeen(std::uint32_t id, Seen seen);
void ResetHookSide();
}  // namespace hook

// Which paste's Ctrl+V is out, and to which window: written by the hook
// thread right before it sends Ctrl+V, read by the window thread when a
// program asks for the text. Guarded by a lock of its own.
struct PasteTicket {
  std::uint32_t id = 0;
  bool ctrlVSent = false;
  WindowHandle target = 0;
};
void SetTicket(const PasteTicket& ticket);
PasteTicket Ticket();

}  // namespace tivolen::keeper
