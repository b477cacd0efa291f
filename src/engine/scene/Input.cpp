/*
 * Queues what the window reports and turns it into one steady picture per frame. The Feed
 * functions only add to the pending state; Advance moves it into the current state, which the
 * query functions read. Answers therefore do not change between two calls of Advance, except that
 * ConsumeBack clears the back key.
 */
#include "engine/scene/Input.h"

#include <deque>
#include <string>
#include <utility>

namespace Engine::Input {
namespace {

enum class Change { Move, Press, Release };

struct Report {
    Change change;
    Vec2 position;
};

std::deque<Report> s_Reports;
std::string s_PendingKeys;
Vec2 s_PendingWheel{0};
bool s_IsBackPending = false;
bool s_IsMuted = false;

std::string s_Keys;
Vec2 s_Position{0};
Vec2 s_Wheel{0};
bool s_IsDown = false;
bool s_WasDown = false;
bool s_WasBackReleased = false;

} // namespace

Vec2 Position() {
    return s_Position;
}

bool IsDown() {
    return s_IsDown;
}

bool WasPressed() {
    return s_IsDown && !s_WasDown;
}

bool WasReleased() {
    return !s_IsDown && s_WasDown;
}

bool WasKeyPressed(char letter) {
    return s_Keys.find(letter) != std::string::npos;
}

Vec2 Wheel() {
    return s_Wheel;
}

bool WasBackReleased() {
    return s_WasBackReleased;
}

void ConsumeBack() {
    s_WasBackReleased = false;
}

void SetMuted(bool isMuted) {
    s_IsMuted = isMuted;
}

void FeedMove(Vec2 position) {
    s_Reports.push_back({Change::Move, position});
}

void FeedPress(Vec2 position) {
    s_Reports.push_back({Change::Press, position});
}

void FeedRelease(Vec2 position) {
    s_Reports.push_back({Change::Release, position});
}

void FeedKey(char letter) {
    s_PendingKeys += letter;
}

void FeedWheel(Vec2 notches) {
    s_PendingWheel += notches;
}

void FeedBack() {
    s_IsBackPending = true;
}

void Advance() {
    s_Keys = std::exchange(s_PendingKeys, {});
    s_Wheel = std::exchange(s_PendingWheel, Vec2(0));
    s_WasBackReleased = std::exchange(s_IsBackPending, false) && !s_IsMuted;
    // Takes reports until one flips the button, drops that one too and leaves the rest for later
    // frames. With an unmuted press and its release queued, this frame ends down and the next ends
    // up, so WasPressed and WasReleased each hold for one frame.
    for (s_WasDown = s_IsDown; !s_Reports.empty() && s_IsDown == s_WasDown; s_Reports.pop_front()) {
        const auto [change, position] = s_Reports.front();
        s_Position = position;
        if (change != Change::Move)
            s_IsDown = change == Change::Press && !s_IsMuted;
    }
}

} // namespace Engine::Input
