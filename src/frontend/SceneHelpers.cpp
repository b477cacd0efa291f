#include "frontend/SceneHelpers.h"

#include "engine/render/Light.h"
#include "engine/widgets/Text.h"
#include "kit/EventManager.h"

namespace KVB::Dravik {
namespace {

/// The byte at which a character of a UTF-8 text begins, or the text's size where it has fewer.
std::size_t OffsetOfCharacter(std::string_view text, int index) {
    for (std::size_t offset = 0; offset < text.size(); ++offset)
        if ((text[offset] & 0xC0) != 0x80 && index-- <= 0)
            return offset;
    return text.size();
}

} // namespace

REGISTER_TYPE(BlurOnActive);
REGISTER_TYPE(RemoveOnceIntroDone);
REGISTER_TYPE(TextCharacterLimiter);

void BlurOnActive::OnCreated() {
    // By its tag, as a camera of the same scene is not enabled yet.
    if (const Ref<Object> camera = Scenes::FindByTag("MainCamera"))
        m_BlurScript = camera->Get<BlurEffect>();
}

void BlurOnActive::SetBlurred(bool isBlurred) {
    if (m_BlurScript)
        m_BlurScript->SetEnabled(isBlurred);
}

void RemoveOnceIntroDone::OnCreated() {
    Bus().RegisterListener("IntroFinished", {this, &RemoveOnceIntroDone::OnIntroFinished});
}

void RemoveOnceIntroDone::OnIntroFinished() {
    for (const Ref<Object>& object : Scenes::FindAllByTag("RemoveOnceIntroDone"))
        object->Destroy();
}

void TextCharacterLimiter::Describe(Fields<TextCharacterLimiter>& fields) {
    fields.Add("m_CharacterLimit", &TextCharacterLimiter::m_CharacterLimit);
}

void TextCharacterLimiter::OnFirstFrame() {
    m_Text = Self().Get<Text>();
}

void TextCharacterLimiter::OnFrame() {
    if (!m_Text)
        return;
    const std::string& text = m_Text->GetText();
    if (OffsetOfCharacter(text, m_CharacterLimit) < text.size())
        m_Text->SetText(text.substr(0, OffsetOfCharacter(text, m_CharacterLimit - 3)) + "...");
}

} // namespace KVB::Dravik
