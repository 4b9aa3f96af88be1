#pragma once
// The choice menu: a centred column of one button per used choice slot, 50 pixels apart. The
// pointer selects the button under it, the direction codes move the selection, and the
// decision input takes the selected choice: the result variable receives its slot number, the
// choice is remembered as taken at this place of the script, the backlog gets a summary of
// the offered choices, and the menu closes and releases itself.
//
// States: 3 opening (until every button is open), 2 open, 8 hidden.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "scene/CObject.h"
#include "ui/CSelectMenu.h"
#include "ui/ChoiceServices.h"

namespace kovra {

/// The place of the choice column; a width of 0 when no slot is used.
struct ChoiceLayout {
    static constexpr int32_t kMinWidth = 300;
    static constexpr int32_t kPitch = 50;
    static constexpr int32_t kCentreY = 160;
    static constexpr int32_t kLowerWithoutWindow = 100;

    int32_t x = 0;
    int32_t width = 0;
    std::array<int32_t, 16> y{};  // per slot; meaningful for used slots
    std::array<bool, 16> used{};
    int32_t count = 0;

    /// Width: the longest text's bytes × 10 + 20, at least 300; the column is centred on y 160
    /// (260 without a message window).
    static ChoiceLayout Of(std::span<const std::string, 16> texts, int32_t screenWidth,
                           bool window);
};

class CSelectMenuManager final : public CObject {
public:
    static constexpr int32_t kSlots = 16;
    /// The direction codes of the player commands.
    static constexpr int32_t kPrevious = 2;
    static constexpr int32_t kNext = 4;
    static constexpr int32_t kFirst = 6;
    static constexpr int32_t kLast = 8;

    /// `texts` are the 16 slots' texts, empty for an unused slot. The creator hands the menu
    /// to the manager, then calls Build.
    CSelectMenuManager(CObjectManager& manager, const ChoiceServices& services,
                       std::span<const std::string, 16> texts);

    /// Releases the buttons still held (a menu destroyed without a decision).
    ~CSelectMenuManager() override;

    /// Creates the buttons (not children of the menu: they outlive it by their fade-out);
    /// unless the pointer is in use the first one is selected.
    void Build();

    void Update() override;
    /// The backlog summary, every button closed, and the menu released.
    void Close() override;
    void Open() override;
    void Hide() override;
    void Unhighlight() override;

    /// Moves the selection by one of the direction codes 2, 4, 6, 8.
    void Navigate(int32_t code);

    int32_t State() const { return state_; }
    /// The selected slot, −1 for none.
    int32_t Selected() const { return selected_; }
    /// The button of `slot`; null for an unused slot.
    CSelectMenu* Button(int32_t slot) const;
    const ChoiceLayout& Layout() const { return layout_; }

private:
    void Select(int32_t slot);
    void Decide();
    void FollowPointer();
    bool AllOpen() const;

    ChoiceServices services_;
    std::array<std::string, kSlots> texts_;
    ChoiceLayout layout_;
    std::array<ObjectHolder, kSlots> buttons_;
    ObjectHolder selectedButton_;
    int32_t selected_ = -1;
};

}  // namespace kovra
