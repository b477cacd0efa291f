#pragma once

#include "kit/Kit.h"

// What the main menu may put before the player. Each pop-up is counted before it shows, so that quitting does not
// bring it back.
namespace KVB::Dravik {

/// Asks whether the player enjoys the game, and then either for a rating or for the reason why not.
class RateThisAppController final : public Component {
public:
    static void Describe(Fields<RateThisAppController>& fields);

    /// Due after the first win and once more after the fifth, if there is a page to rate the game on.
    bool CheckRateThisAppConditions() const;
    void ShowRateThisApp();
    bool IsDialogShowing() const;

    void OnEnjoyingYes() { AnswerEnjoying(true); }
    void OnEnjoyingNo() { AnswerEnjoying(false); }
    void OnEnjoyingClose();
    void OnRate();
    void OnRateClosed();
    void OnNotEnjoyingReason(const std::string& reason) { AnswerWhyNot(reason, reason); }
    void OnNotEnjoyingClosed();
    void ResetRateThisApp();

private:
    void OnCreated() override { ShowOnly({}); }
    void ShowOnly(Ref<Object> dialog);
    void AnswerEnjoying(bool isEnjoying);
    void AnswerWhyNot(const std::string& stored, const std::string& reported);

    Ref<Object> m_EnjoyingDialog;
    Ref<Object> m_NotEnjoyingDialog;
    Ref<Object> m_RateDialog;
    Ref<Object> m_ClickShield;
    std::string m_RateThisAppVantrellImgPath;
};

/// A single dialog, over a shield if it has one. It starts out hidden.
class MenuPopup : public Component {
public:
    static void Describe(Fields<MenuPopup>& fields);

    bool IsDialogShowing() const { return m_PopUp->IsActiveSelf(); }

protected:
    void Open();
    void Close();

    Ref<Object> m_PopUp;

private:
    void OnCreated() override { SetShown(false); }
    void SetShown(bool isShown);

    Ref<Object> m_ClickShield;
};

/// Presents what an update has brought.
class WhatsNewPopupController final : public MenuPopup {
public:
    static void Describe(Fields<WhatsNewPopupController>& fields);

    /// This version has no news.
    bool CheckForSomethingNew() const { return false; }
    void ShowPopUp();
    void OnWhatsNewClose() { Close(); }

private:
    std::string m_WhatsNewImagePath;
};

/// Recommends another title, once.
class CrossPromotionController final : public MenuPopup {
public:
    static void Describe(Fields<CrossPromotionController>& fields);

    /// Due after enough wins, if there is a page to lead to.
    bool CheckCrossPromotionCondition() const;
    void ShowPopUp();
    void OnFollowCrossPromotion();
    void OnCrossPromotionClose() { Close(); }
    void ResetCrossPromo();

private:
    std::string ShownKey() const { return "Promotion{" + m_PromotionId + "}Shown"; }
    std::string Address() const;

    std::string m_iOS_URL;
    std::string m_Android_URL;
    std::string m_PromotionId;
    /// What the analytics call the promoted title.
    std::string m_PromotedTitle;
    int m_ShowOnceAfterXWins = 2;
};

} // namespace KVB::Dravik
