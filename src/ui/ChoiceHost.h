#pragma once
// What the choice menu and the script button menu ask of the game around them: the mode, the
// sounds, where a decision goes (the result variable, the chosen-before flags, the backlog, the
// button callback) and the wait the script keeps on them. The game controller answers it; tests
// answer with a recording fake.

#include <cstdint>
#include <string>

namespace kovra {

class ChoiceHost {
public:
    virtual ~ChoiceHost() = default;

    /// The game-flow mode: menus take input only while it is 1 (playing).
    virtual uint32_t GameMode() const = 0;
    /// Plays one of the eight system sounds (0 cursor, 1 select, 2 cancel, 3 refused) at the
    /// player's system-sound volume.
    virtual void PlaySystemSound(int32_t index) = 0;
    /// Whether option `slot` of the choice in the script's current block was taken before.
    virtual bool WasChosen(int32_t slot) const = 0;
    /// Remembers that option `slot` was taken in the current block.
    virtual void MarkChosen(int32_t slot) = 0;
    /// Stores a menu's result in the game variable the game definition names for it.
    virtual void StoreResult(int32_t value) = 0;
    /// Adds the choice summary to the backlog as an entry without speaker or face.
    virtual void AddBacklogSummary(std::string text) = 0;
    /// Takes the previous-choice snapshot the player can go back to.
    virtual void TakeChoiceSnapshot() = 0;
    /// The message window exists: the choice column sits higher.
    virtual bool MessageWindowExists() const = 0;
    /// A replay picked in the extra mode runs.
    virtual bool InGalleryReplay() const = 0;
    /// The button callback with (code, slot) when the menu has a callback entry; otherwise the
    /// script's button-menu wait (state 0x20000) is set again so that it ends once the menu is
    /// gone.
    virtual void RunButtonCallback(int32_t code, int32_t slot) = 0;
    virtual void EndButtonWait() = 0;
};

}  // namespace kovra
