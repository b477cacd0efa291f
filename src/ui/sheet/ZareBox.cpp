/*
 * Draws one notebook cell and runs the glow that marks an automatic entry. Setup must come first,
 * since it stores the controller and the viewport that the click and frame handlers use.
 * SetBoxContent picks the images and sets m_ZareMarkState; OnFrame then takes an automatic tick or
 * cross from ReadyToFadeIn through FadingIn to On. Clicks are passed to the controller and change
 * nothing here.
 */
#include "ui/sheet/ZareBox.h"

#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "ui/sheet/ZareSheetController.h"

namespace KVB::Dravik {

REGISTER_TYPE(ZareBox);

void ZareBox::Describe(Fields<ZareBox>& fields) {
    fields.Add("m_TickImage", &ZareBox::m_TickImage).Required();
    fields.Add("m_TickGlowImage", &ZareBox::m_TickGlowImage).Required();
    fields.Add("m_CrossImage", &ZareBox::m_CrossImage).Required();
    fields.Add("m_CrossGlowImage", &ZareBox::m_CrossGlowImage).Required();
    fields.Add("m_QuestionMarkImage", &ZareBox::m_QuestionMarkImage).Required();
    fields.Add("m_ExclamationMarkImage", &ZareBox::m_ExclamationMarkImage).Required();
    fields.Add("m_SubscriptText", &ZareBox::m_SubscriptText).Required();
    fields.Add("m_Highlight", &ZareBox::m_Highlight).Required();
    fields.Add("m_PlayerHighlight", &ZareBox::m_PlayerHighlight).Required();
    fields.Add("m_ImageFadeTime", &ZareBox::m_ImageFadeTime);
    fields.Operation("OnBoxClicked", &ZareBox::OnBoxClicked);
}

// The box must already sit below a Mask, because the result of FindInParents is dereferenced at
// once.
void ZareBox::Setup(Ref<ZareSheetController> controller, int cardId, int playerColumnIndex) {
    m_ZareSheetController = controller;
    m_CardId = cardId;
    m_PlayerColumnIndex = playerColumnIndex;
    m_ScrollPanelViewport = &Self().FindInParents<Mask>()->Self();
    SetSelected(false);
    SetPlayerHighlight(false);
    SetBoxContent(ZareInfoType::Empty, false);
    SetSubscripts({});
}

void ZareBox::SetBoxContent(ZareInfoType mark, bool isAutomatic) {
    using enum ZareInfoType;
    m_TickImage->Self().SetActive(mark == Tick);
    m_CrossImage->Self().SetActive(mark == Cross);
    m_QuestionMarkImage->Self().SetActive(mark == QuestionMark);
    m_ExclamationMarkImage->Self().SetActive(mark == ExclamationMark);
    m_TickGlowImage->Self().SetActive(isAutomatic && mark == Tick);
    m_CrossGlowImage->Self().SetActive(isAutomatic && mark == Cross);

    // An automatic tick waits in ReadyToFadeIn with its glow at alpha 1; the same tick set by hand
    // goes straight to On. An automatic question mark also gets ReadyToFadeIn but has no glow
    // image, so OnFrame passes it over.
    m_ZareMarkState = mark == Empty ? ZareMarkState::Off
                      : isAutomatic ? ZareMarkState::ReadyToFadeIn
                                    : ZareMarkState::On;
    m_SelectedGlowImage = mark == Tick ? m_TickGlowImage : mark == Cross ? m_CrossGlowImage : nullptr;
    if (m_SelectedGlowImage)
        m_SelectedGlowImage->color.a = isAutomatic ? 1 : 0;
}

void ZareBox::SetSubscripts(const std::array<bool, 5>& isShown) {
    for (std::size_t i = 0; i < isShown.size(); ++i)
        m_SubscriptText.at(i)->Self().SetActive(isShown[i]);
}

// Numbers count from 1, so 3 toggles the text at index 2; 0 makes at() throw.
bool ZareBox::ToggleSubscript(int number) {
    Object& text = m_SubscriptText.at(number - 1)->Self();
    text.SetActive(!text.IsActiveSelf());
    return text.IsActiveSelf();
}

void ZareBox::SetSelected(bool isSelected) {
    m_Highlight->Self().SetActive(isSelected);
}

void ZareBox::SetPlayerHighlight(bool isHighlighted) {
    m_PlayerHighlight->Self().SetActive(isHighlighted);
}

void ZareBox::SetPlayerHighlightColour(Color colour) {
    m_PlayerHighlight->color = colour;
}

void ZareBox::OnBoxClicked() {
    m_ZareSheetController->OnZareBoxPressed(*this);
}

void ZareBox::OnFrame() {
    // A closed notebook halts the fade where it stands, so no glow is used up unseen.
    if (!m_SelectedGlowImage || m_ZareMarkState == ZareMarkState::On || !m_ZareSheetController->IsOpen())
        return;
    // Being in view matters for the start alone: once FadingIn, the glow goes on fading even if
    // the box is scrolled away.
    if (m_ZareMarkState == ZareMarkState::ReadyToFadeIn && !IsInView())
        return;

    m_ZareMarkState = ZareMarkState::FadingIn;
    float& alpha = m_SelectedGlowImage->color.a;
    // At the default rate of 0.5 a full glow takes two seconds to vanish.
    alpha = MoveTowards(alpha, 0, m_ImageFadeTime * Time::Delta());
    if (alpha == 0) {
        m_SelectedGlowImage->Self().SetActive(false);
        m_ZareMarkState = ZareMarkState::On;
    }
}

// Every corner must lie inside the viewport, so a box cut off by its edge does not count yet.
bool ZareBox::IsInView() const {
    const Object& viewport = *m_ScrollPanelViewport;
    return std::ranges::all_of(Self().WorldCorners(),
                               [&](Vec3 corner) { return viewport.LocalRect().Contains(viewport.ToLocal(corner)); });
}

} // namespace KVB::Dravik
