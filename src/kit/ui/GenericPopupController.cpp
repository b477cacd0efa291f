/*
 * Waits for login, asks the backend for one property and, if that is active, builds a pop-up from
 * a template. The seen flag is shared by all instances and set only after the pop-up is built, so
 * a failed or inactive reply lets a later instance ask again.
 */
#include "kit/ui/GenericPopupController.h"

#include "engine/platform/Localisation.h"
#include "engine/render/Texture.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "kit/CustomTools.h"
#include "kit/Extensions.h"
#include "services/BackendClient.h"

namespace KVB::Dravik {
namespace {

// A missing key or a value that is not a string reads as empty text.
std::string TextOf(const DataNode& property, const std::string& key) {
    const std::optional<DataNode> value = property.Find(key);
    return value && value->IsString() ? value->AsString() : "";
}

} // namespace

REGISTER_TYPE(GenericPopupController);

void GenericPopupController::Describe(Fields<GenericPopupController>& fields) {
    fields.Add("m_PopUpPath", &GenericPopupController::m_PopUpPath).Required();
}

void GenericPopupController::OnFirstFrame() {
    if (!m_HasBeenSeen)
        StartRoutine(AskOnceLoggedIn());
}

Routine GenericPopupController::AskOnceLoggedIn() {
    Services::BackendClient& backend = Services::BackendClient::Instance();
    while (!backend.IsAuthenticated())
        co_await NextFrame();
    const auto receive = [this](const Services::Reply& reply) {
        OnPropertyReceived(reply.HasErrors(), reply.fields.GetRecord("property").Json());
    };
    backend.Send("GetProperty", {{"propertyShortCode", std::string(kPropertyShortCode)}}, {this, receive});
}

void GenericPopupController::OnPropertyReceived(bool hasErrors, const std::string& json) {
    // The flag is tested again here because another instance may have shown the pop-up while this
    // request was under way.
    if (hasErrors || m_HasBeenSeen)
        return;
    const DataNode property = DataNode::Parse(json, std::string(kPropertyShortCode));
    const std::optional<DataNode> active = property.IsObject() ? property.Find("Active") : std::nullopt;
    // Only a JSON true counts; the string "true" leaves the pop-up unshown.
    if (!active || !active->IsBool() || !active->AsBool())
        return;
    Log::Warning("{}", json);
    BuildPopUp(property);
    m_HasBeenSeen = true;
}

void GenericPopupController::BuildPopUp(const DataNode& property) {
    const Ref<Object> popUp = CustomTools::LoadAsset<Object>(m_PopUpPath)->Clone(&Self());
    popUp->SetLocalPosition(Vec3(0));
    const auto part = [&](std::string_view name) { return Utils::FindObject(*popUp, name); };

    // The button deactivates this component's own object, not just the copy.
    part("Button")->Get<Button>()->onClick.Add({this, [this] { Self().SetActive(false); }});
    // Texts are looked up per language: with the code "en", the title comes from "Title-en".
    for (const std::string name : {"Title", "Description"})
        part(name)->Get<Text>()->SetText(TextOf(property, name + '-' + Localisation::LanguageCode()));
    const auto picture = CustomTools::LoadAsset<Sprite>(TextOf(property, "ImageLocation"));
    part("Image")->Get<Image>()->SetSprite(picture);
    // Without a picture the image object is hidden.
    part("Image")->SetActive(picture != nullptr);
}

} // namespace KVB::Dravik
