#pragma once
// Engine calls of the story text: opening and closing the message window, showing, extending
// and clearing messages, click waits, the place of text shown without a window, timed pauses
// on the voice, and the system message box. Each records the message in the game state first
// and adds it to the backlog; unless replaying it then changes what is on screen.

#include <cstdint>
#include <functional>

#include "script/EngineCallDispatcher.h"

namespace kovra {

class BacklogQueue;
class MessagePresenter;
class MessageProgress;
class UserSettings;
struct ScriptContext;
struct Table;

struct MessageCallServices {
    ScriptContext* context = nullptr;
    MessagePresenter* messages = nullptr;
    MessageProgress* progress = nullptr;  // its automatic-reading delay restarts with a message
    BacklogQueue* backlog = nullptr;
    const UserSettings* settings = nullptr;  // the backlog's capacity
    const Table* faces = nullptr;            // the face list: character groups
    /// Closing the message also closes an open choice menu (empty until menus exist).
    std::function<void()> closeChoices;
};

/// Calls 23, 311-317 and 337.
void RegisterMessageCalls(EngineCallDispatcher& dispatcher, const MessageCallServices& services);

/// The release rules of the window waits: open (state 2) for 0x400, gone for 0x800.
bool WindowOpenWaitOver(const MessagePresenter& messages);
bool WindowGoneWaitOver(const MessagePresenter& messages);
/// The release rule of the system box's wait: a click closes the box and ends it.
bool MessageBoxWaitOver(MessagePresenter& messages, bool click);

}  // namespace kovra
