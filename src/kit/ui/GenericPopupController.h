#pragma once

#include "kit/Kit.h"

namespace KVB::Dravik {

/// Shows the announcement that the backend keeps as a property, once per run.
class GenericPopupController final : public Component {
public:
    static constexpr std::string_view kPropertyShortCode = "GENERIC_POPUP_MESSAGE";

    static void Describe(Fields<GenericPopupController>& fields);

    /// Takes the backend's reply: the property as JSON text. Unless it is "Active", nothing is shown.
    void OnPropertyReceived(bool hasErrors, const std::string& json);

private:
    void OnFirstFrame() override;
    Routine AskOnceLoggedIn();
    void BuildPopUp(const DataNode& property);

    static inline bool m_HasBeenSeen = false;

    /// A template with the objects "Title", "Description", "Image" and "Button".
    std::string m_PopUpPath;
};

} // namespace KVB::Dravik
