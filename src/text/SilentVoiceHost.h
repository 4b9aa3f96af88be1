#pragma once
// The voice side of a text host where no voice can play: none starts and none plays, so texts
// never wait on one. Tools and the game before its voices exist answer this way.

#include "text/TextHost.h"

namespace kovra {

class SilentVoiceHost : public TextHost {
public:
    bool StartVoice(std::string_view, int32_t) override { return false; }
    bool VoicePlaying() const override { return false; }
    CObject* CurrentVoice() const override { return nullptr; }
    int64_t VoicePositionMs() const override { return 0; }
    void AdvanceVoiceTo(int32_t) override {}
    void StopVoice() override {}
    void FadeOutVoice(int32_t) override {}
};

}  // namespace kovra
