/*
 * Builds a TextConfig by copying the definition's font slots and text items and the player's text
 * settings. The plain-text limit and voice volume are not read here and keep their initial values.
 */
#include "text/TextConfig.h"

namespace kovra {

TextConfig MakeTextConfig(const SystemDefinition& definition, const UserSettings& settings) {
    TextConfig config;
    // The definition numbers slots from 1 and the array from 0, so slot 1 goes to [0] and slot 16
    // to [15].
    for (int slot = 1; slot <= kFontSlotCount; ++slot) {
        config.fontSlots[static_cast<size_t>(slot - 1)] = definition.Font(slot);
    }
    config.rubyRoom = definition.Int(sysitem::kRubyRoom);
    config.namesInFront = definition.Int(sysitem::kNamePlateOnTop) != 0;
    config.scriptChaining = definition.Int(sysitem::kScriptChaining) != 0;
    config.textSpeed = settings.Get(settings::kTextSpeed);
    config.readTextAtOnce = settings.Get(settings::kReadTextAtOnce) != 0;
    config.punctuationPause = settings.Get(settings::kPunctuationPause) != 0;
    config.bold = settings.Get(settings::kBoldText) != 0;
    config.gradation = settings.Get(settings::kTextGradation) != 0;
    config.outlineStyle = settings.Get(settings::kTextOutline);
    config.face = settings.FontFace();
    config.nameColours = settings.nameColours;
    return config;
}

}  // namespace kovra
