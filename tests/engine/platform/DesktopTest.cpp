/*
 * Replaces the desktop with one that agrees to each dialog and records addresses, to check how
 * dialogs are answered and which addresses get through.
 */
#include "engine/platform/Desktop.h"

#include "support/Stage.h"

namespace {

using namespace Stage;

struct AgreeableDesktop : Desktop {
    bool Ask(const NativeDialog&) override { return true; }
    void Open(const std::string& url) override { opened.push_back(url); }

    // Static because Desktop::Replace takes the object over, which leaves the test no pointer to
    // it.
    static inline std::vector<std::string> opened;
};

TEST(Desktop, ADialogIsCancelledWhereNobodyCanAnswerIt) {
    std::string answers;
    const NativeDialog dialog{"Title", "Message", {"Yes", [&] { answers += 'Y'; }}, {"No", [&] { answers += 'N'; }}};
    // The stage's own desktop cancels, which gives 'N'. The replacement then agrees and adds 'Y'.
    ShowNativeDialog(dialog);
    Desktop::Replace(std::make_unique<AgreeableDesktop>());
    ShowNativeDialog(dialog);
    EXPECT_EQ(answers, "NY");
}

TEST(Desktop, OpensWebAddressesOnly) {
    Desktop::Replace(std::make_unique<AgreeableDesktop>());
    // Refused are other schemes, an option in place of an address, a missing host and a blank. One
    // address remains.
    for (const char* url : {"file:///etc/passwd", "--help", "https://", "http:///path", "https://example.org/a b",
                            "javascript:alert(1)", "https://example.org/terms?lang=de"})
        OpenUrl(url);
    EXPECT_THAT(AgreeableDesktop::opened, testing::ElementsAre("https://example.org/terms?lang=de"));
}

} // namespace
