#pragma once

#include "kit/Singleton.h"

namespace Engine {
class Text;
}

namespace KVB::UI {

/// Gives the `Button` on its object a name within a message box.
class MessageBoxButton final : public Component {
public:
    static void Describe(Fields<MessageBoxButton>& fields);

    const std::string& GetButtonName() const { return m_ButtonName; }
    bool ClosesMessageBox() const { return m_ClosesMessageBox; }
    Signal<MessageBoxButton&>& OnClick() { return m_OnClick; }

    void Click() { m_OnClick(*this); }

private:
    void OnFirstFrame() override;

    std::string m_ButtonName;
    bool m_ClosesMessageBox = true;
    Signal<MessageBoxButton&> m_OnClick;
};

/// A dialog with a message and buttons.
class MessageBox : public Component {
public:
    static void Describe(Fields<MessageBox>& fields);

    const std::string& GetName() const { return m_MessageBoxName; }
    void SetText(std::string text);
    /// The boxes show no title.
    void SetTitle(std::string_view) {}
    void Show(bool show) { Self().SetActive(show); }

    Ref<MessageBoxButton> GetButtonByName(std::string_view buttonName);
    /// With the box and the name of the button, before the box closes.
    Signal<MessageBox&, const std::string&>& OnButtonClicked() { return m_OnButtonClicked; }

private:
    void OnFirstFrame() override { LoadButtons(); }
    void OnFrame() override;
    void LoadButtons();
    void HandleClick(MessageBoxButton& button);

    std::string m_MessageBoxName;
    Ref<Text> m_Text;
    /// The button that the back key stands for.
    Ref<MessageBoxButton> m_BackButton;
    std::vector<Ref<MessageBoxButton>> m_Buttons;
    Signal<MessageBox&, const std::string&> m_OnButtonClicked;
};

/// Shows message boxes by name: "Generic" has one button that closes it, "OkClose" the buttons "OK" and "Close".
class MessageBoxController final : public Singleton<MessageBoxController> {
public:
    static void Describe(Fields<MessageBoxController>& fields);

    /// Takes a text that is translated already; an empty one keeps what the box said last. None for an unknown name.
    Ref<MessageBox> ShowMessageBox(std::string_view name, std::string text, std::string_view title = {});

    /// The box of that name, shown or not; none for an unknown name.
    Ref<MessageBox> FindMessageBox(std::string_view name) const;

    template <class T>
    Ref<T> ShowMessageBox(std::string_view name, std::string text, std::string_view title = {}) {
        return ShowMessageBox(name, std::move(text), title).template As<T>();
    }

private:
    std::vector<Ref<MessageBox>> m_MessageBoxes;
};

} // namespace KVB::UI
