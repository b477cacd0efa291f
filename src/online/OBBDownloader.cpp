#include "kit/Kit.h"

namespace KVB::Dravik {
namespace {

/// The first component of a run. All content ships with the program, so it hands over to the logo at once.
class OBBDownloader final : public Component {
    void OnCreated() override { StartGame(); }

    static void StartGame() {
        Log::Info("OBBDownloader Starting Game");
        Scenes::LoadAsync("QuillburnLogoScene");
    }
};

REGISTER_TYPE(OBBDownloader);

} // namespace
} // namespace KVB::Dravik
