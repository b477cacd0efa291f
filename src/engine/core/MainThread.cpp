#include "engine/core/MainThread.h"

#include <mutex>
#include <utility>

namespace Engine::MainThread {
namespace {

struct Mailbox {
    std::mutex mutex;
    std::vector<std::function<void()>> work;
};

/// Never freed, because a worker may still post while the program ends.
Mailbox& TheMailbox() {
    static auto* const mailbox = new Mailbox;
    return *mailbox;
}

} // namespace

void Post(std::function<void()> work) {
    const std::scoped_lock lock(TheMailbox().mutex);
    TheMailbox().work.push_back(std::move(work));
}

std::vector<std::function<void()>> TakePosted() {
    const std::scoped_lock lock(TheMailbox().mutex);
    return std::exchange(TheMailbox().work, {});
}

} // namespace Engine::MainThread
