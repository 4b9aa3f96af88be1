/*
 * Creates the mascot objects into their slots and passes window placement on to each mascot still
 * held.
 */
#include "scene/MascotTroupe.h"

#include <algorithm>
#include <memory>

#include "data/DefinitionTable.h"
#include "data/SystemDefinition.h"
#include "data/SystemItems.h"
#include "scene/CObjectManager.h"

namespace kovra {

void MascotTroupe::Create(CObjectManager& objects, MascotServices& services) {
    const SystemDefinition& definition = services.definition;
    // An empty mascot list creates nothing and leaves the count at 0, so At gives null for every
    // slot.
    if (definition.GetTable(tableno::kMascots).RowCount() == 0) return;
    // More than the slots would be kept past the holders.
    count_ = std::clamp(definition.Int(sysitem::kMascotCount), 0, kSlots);
    for (int slot = 0; slot < count_; ++slot) {
        holders_[static_cast<size_t>(slot)] =
            objects.AddObject(std::make_unique<CMascot>(objects, services, *this, slot));
    }
}

CMascot* MascotTroupe::At(int slot) const {
    if (slot < 0 || slot >= count_) return nullptr;
    return static_cast<CMascot*>(holders_[static_cast<size_t>(slot)].Get());
}

void MascotTroupe::PlaceOnWindow(int32_t windowX, int32_t windowY, int32_t windowWidth) {
    for (int slot = 0; slot < count_; ++slot) {
        // A slot whose holder no longer holds a mascot gives null from At and is skipped.
        if (CMascot* mascot = At(slot)) mascot->PlaceOnWindow(windowX, windowY, windowWidth);
    }
}

}  // namespace kovra
