/*
 * Boots a game for each test, gives it a desktop with scripted answers, and fails the test if
 * errors were logged after the boot or exceptions at any time since construction. Derived fixtures
 * choose the options, feed input and read the scene through the helpers.
 */
#pragma once

#include "app/Application.h"
#include "engine/core/Paths.h"
#include "engine/platform/Desktop.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Input.h"
#include "engine/widgets/Text.h"
#include "harness/Match.h"
#include "harness/Menus.h"
#include "shell/MainController.h"
#include "support/Stage.h"

#include <gmock/gmock.h>

namespace KVB::Dravik {

/// The whole game on a fresh data folder, with a desktop that only takes notes. Nothing may go wrong meanwhile.
class MenuScreen : public testing::Test {
protected:
    struct NotingDesktop : Desktop {
        // Declines unless the test has set accepts, and keeps the title either way.
        bool Ask(const NativeDialog& dialog) override {
            questions.push_back(dialog.title);
            return accepts;
        }
        void Open(const std::string& url) override { pages.push_back(url); }

        bool accepts = false;
        std::vector<std::string> questions, pages;
    };

    explicit MenuScreen(Options options = {.isHeadless = true}) : game(std::move(options)) {
        // Ownership moves to Desktop::Replace, so the plain pointer is taken first; it is valid
        // while that desktop stays installed.
        auto noting = std::make_unique<NotingDesktop>();
        desktop = noting.get();
        Desktop::Replace(std::move(noting));
        Harness::Boot();
        // Drops errors from the boot but keeps exceptions.
        m_Errors.lines.clear();
    }

    void TearDown() override {
        EXPECT_THAT(m_Errors.lines, testing::IsEmpty());
        EXPECT_THAT(m_Exceptions.lines, testing::IsEmpty());
    }

    static bool IsShown(std::string_view path) { return static_cast<bool>(Scenes::Find(path)); }
    static std::string TextOf(std::string_view path) { return Harness::Widget(path).FindInChildren<Text>()->GetText(); }

    static void PressBack() {
        Input::FeedBack();
        Stage::Run(0.6f);
    }

    /// What a kill at this moment would leave.
    static PreferenceStore OnDisk() { return PreferenceStore(Paths::Data()); }

private:
    // Declared before game, so the recorders are listening during its construction and outlive it.
    Stage::LogRecorder m_Errors{LogType::Error}, m_Exceptions{LogType::Exception};

protected:
    Application game;
    NotingDesktop* desktop = nullptr;
};

} // namespace KVB::Dravik
