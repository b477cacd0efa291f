#pragma once

#include "kit/Kit.h"

namespace Engine {
class BlurEffect;
class Text;
} // namespace Engine

// Small components that any scene may place.
namespace KVB::Dravik {

/// Blurs what the main camera sees for as long as its own object is active.
class BlurOnActive final : public Component {
private:
    void OnCreated() override;
    void OnEnabled() override { SetBlurred(true); }
    void OnDisabled() override { SetBlurred(false); }
    void SetBlurred(bool isBlurred);

    Ref<BlurEffect> m_BlurScript;
};

/// Destroys the objects tagged "RemoveOnceIntroDone" when a match's intro ends.
class RemoveOnceIntroDone final : public Component {
private:
    void OnCreated() override;
    void OnIntroFinished();
};

/// Keeps the text on its object within a number of characters, of which the last three are then dots.
class TextCharacterLimiter final : public Component {
public:
    static void Describe(Fields<TextCharacterLimiter>& fields);

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    Ref<Text> m_Text;
    int m_CharacterLimit = 20;
};

} // namespace KVB::Dravik
