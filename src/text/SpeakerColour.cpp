/*
 * Picks a speaker's colour from the player's name-colour list and falls back to system colour 0.
 */
#include "text/SpeakerColour.h"

#include "platform/Log.h"

namespace kovra {

uint32_t SpeakerColour(const TextConfig& config, const SystemDefinition& definition,
                       int32_t speaker) {
    const std::vector<uint32_t>& colours = config.nameColours;
    if (speaker >= 0 && static_cast<size_t>(speaker) < colours.size()) {
        return colours[static_cast<size_t>(speaker)];
    }
    // Only a non-negative speaker missing from the list is logged, so −1 (no speaker) falls back
    // without a warning.
    if (speaker >= 0) log::Warning("speaker %d is not in the speaker list", speaker);
    return definition.SystemColour(0);
}

}  // namespace kovra
