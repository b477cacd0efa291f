/*
 * Runs the game without a display through a scripted tour, saving a numbered picture of each
 * screen and inspecting it. The command line fills a request, which is checked and then used to
 * set the device's language and region before the game is built, as the game chooses its language
 * from them. A bad request or a broken tour travels as an exception to the entry point, which
 * prints it and returns failure. Faults found on the way only turn the result false at the end.
 */
#include "app/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/Localisation.h"
#include "engine/platform/Window.h"
#include "harness/TemporaryFolder.h"
#include "harness/Tour.h"
#include "tour/Inspector.h"

#include <CLI/CLI.hpp>

namespace KVB::Dravik::Tour {
namespace {

// The initial values double as the defaults that the command line's help shows.
struct Request {
    std::filesystem::path folder;
    std::string size = "540x960";
    std::string language = "en-GB";
    std::uint64_t seed = 1;
};

/// Whether every screen was reached and none had a fault.
bool Take(const Request& request) {
    const auto size = ParseSize(request.size);
    if (!size)
        throw std::invalid_argument(fmt::format("\"{}\" is not a size such as 540x960.", request.size));
    // The match is on the whole code, and comes before the folder is created, so a refused request
    // leaves nothing on disk.
    if (std::ranges::count(Engine::Localisation::Languages(), request.language,
                           &Engine::Localisation::Language::code) == 0)
        throw std::invalid_argument(fmt::format("There is no language \"{}\".", request.language));
    std::filesystem::create_directories(request.folder);
    // As a phone of that language and region reports itself, which decides between the two Englishes.
    const std::size_t dash = request.language.find('-');
    // "en-GB" gives "en" and "GB"; without a dash the whole code is the language and the region is
    // empty.
    Engine::Device().language = request.language.substr(0, dash);
    Engine::Device().region = dash == std::string::npos ? "" : request.language.substr(dash + 1);

    Inspector inspector;
    const Harness::TemporaryFolder data;
    const std::filesystem::path lastPicture = request.folder / "stuck.png";
    // Declared after the inspector and the temporary folder, so it is destroyed before either of
    // them.
    Application game({.dataFolder = data.Path(),
                      .width = size->first,
                      .height = size->second,
                      .seed = request.seed,
                      .isHeadless = true,
                      .screenshot = lastPicture});
    int count = 0;
    try {
        Harness::TakeTour([&](const std::string& name) {
            // The count rises before it is used, so names start at 001.
            game.GetWindow()->Capture().WritePng(request.folder / fmt::format("{:03}-{}.png", ++count, name));
            inspector.Inspect(name);
        });
    } catch (const std::exception&) {
        game.GetWindow()->Capture().WritePng(lastPicture);
        throw;
    }
    inspector.Inspect("the end");
    fmt::print("{} screens in {}\n", count, request.folder.string());
    // Another language than the one requested fails the run even when no screen had a fault.
    if (const std::string shown = Engine::Localisation::LanguageCode(); shown != request.language) {
        fmt::print(stderr, "The game chose the language \"{}\" for a player of \"{}\".\n", shown, request.language);
        return false;
    }
    return !inspector.HasFoundFaults();
}

} // namespace
} // namespace KVB::Dravik::Tour

int main(int argc, char** argv) {
    KVB::Dravik::Tour::Request request;
    CLI::App tour("Plays through every screen of Dravik by taps, writes a picture of each and reports its faults.");
    tour.add_option("folder", request.folder, "Where the pictures go")->required();
    tour.add_option("--size", request.size, "Of the window, as WxH")->capture_default_str();
    tour.add_option("--language", request.language, "Its code")->capture_default_str();
    tour.add_option("--seed", request.seed, "Decides the deals and the dice")->capture_default_str();
    // Returns from main by itself on a parse error or a call for help.
    CLI11_PARSE(tour, argc, argv);

    try {
        return KVB::Dravik::Tour::Take(request) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "dravik-tour: {}\n", failure.what());
        return EXIT_FAILURE;
    }
}
