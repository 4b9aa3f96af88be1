/*
 * Keeps one voice line in the registry's current-voice holder. Start ends the old line and adds a
 * new CVoice to the object manager; the queries read through that holder.
 */
#include "scene/VoiceChannel.h"

#include <memory>

#include "scene/CObjectManager.h"

namespace kovra {

bool VoiceChannel::Start(std::string_view name, int32_t volume) {
    Stop();
    sound_.registry.currentVoice = objects_.AddObject(std::make_unique<CVoice>(objects_, sound_, name, volume));
    // The holder keeps the new object even when it does not play; the result only reports that.
    return Playing();
}

bool VoiceChannel::Playing() const {
    const CVoice* voice = Current();
    return voice && !voice->IsDeleted() && voice->Playing();
}

int64_t VoiceChannel::PositionMs() const { return Playing() ? Current()->PositionMs() : 0; }

void VoiceChannel::AdvanceTo(int32_t centiseconds) {
    // Centiseconds become milliseconds: 150 gives 1500.
    if (Playing()) Current()->AdvanceTo(int64_t{centiseconds} * 10);
}

void VoiceChannel::Stop() {
    ObjectHolder& holder = sound_.registry.currentVoice;
    // The object is released before the holder is emptied.
    if (holder) holder->Release();
    holder.Reset();
}

void VoiceChannel::FadeOut(int32_t frames) {
    // Only a held object is needed here, not one that is playing or undeleted.
    if (CVoice* voice = Current()) voice->FadeOut(frames);
}

}  // namespace kovra
