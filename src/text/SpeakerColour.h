#pragma once
// The colour a speaker's text is drawn in: the player's per-name colour of that speaker, or
// system colour 0 for no speaker (−1) and for a speaker the list does not have. Messages and
// backlog rows colour their text with it.

#include <cstdint>

#include "data/SystemDefinition.h"
#include "text/TextConfig.h"

namespace kovra {

uint32_t SpeakerColour(const TextConfig& config, const SystemDefinition& definition,
                       int32_t speaker);

}  // namespace kovra
