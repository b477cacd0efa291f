/*
 * Builds a private home folder for a test out of links to the real content, with real folders for
 * scenes and sounds, and then fills it with small scenes and generated tones. UseScratchContent
 * has to run first, because AddScene and AddTone check their target folder and throw if it lies
 * outside the test's data. BootToFrontEnd then loads the main scene from whatever home is set.
 */
#include "support/ShellStage.h"

#include "engine/audio/Mixer.h"
#include "engine/core/Paths.h"
#include "engine/platform/Files.h"

namespace fs = std::filesystem;

namespace Stage {
namespace {

/// The file, if it lies in the test's data folder, as scratch content must. Anywhere else it might be the project's
/// own.
fs::path Scratch(const fs::path& file) {
    // The folder is resolved through its links, since a linked folder looks like scratch content
    // by its path but leads elsewhere. The file itself is left unresolved and need not exist yet.
    const fs::path data = fs::weakly_canonical(Paths::Data()), folder = fs::weakly_canonical(file.parent_path());
    // Paths are compared part by part, not as text: /tmp/a contains /tmp/a/home but not /tmp/ab.
    // Reaching the end of the data path means that each of its parts matched.
    if (std::mismatch(data.begin(), data.end(), folder.begin(), folder.end()).first != data.end())
        throw std::logic_error(fmt::format("{} is not scratch content: call UseScratchContent first", file.string()));
    return file;
}

} // namespace

void UseScratchContent() {
    // The real content is looked for beside the running executable, not in the working directory.
    const fs::path real = fs::read_symlink("/proc/self/exe").parent_path();
    const fs::path home = Paths::Data() / "home";
    // These two folders must exist before the links are made. The loop skips names that are
    // already there, so new scenes and sounds land in real folders and not behind a link.
    fs::create_directories(home / "content/scenes");
    fs::create_directories(home / "baked/sound");
    for (const fs::path folder : {"content", "baked"})
        for (const fs::path& entry : fs::directory_iterator(real / folder))
            if (!fs::exists(home / folder / entry.filename()))
                fs::create_symlink(entry, home / folder / entry.filename());
    // Without an overwrite option this throws when the target exists, so a second call with the
    // same data folder fails here.
    fs::copy_file(real / "content/scenes/MainScene.json", home / "content/scenes/MainScene.json");
    // The home has to change before AddScene, which takes its path from Paths::Content().
    Paths::SetHome(home);
    AddScene(KVB::Dravik::MainController::kFrontEndScene);

    // Silent stand-ins, so that the root finds every clip that it names.
    const std::string audio = ReadWholeFile(Paths::Content() / "templates/Shell/Audio.json").value();
    for (const std::string folder : {"Effects", "Music"}) {
        fs::create_directories(home / "baked/sound" / folder);
        // Finds each quoted string that starts with the folder's name. The step past the opening
        // quote lets the path run up to the closing one, and keeps the next search from finding
        // the same string again.
        for (std::size_t at = 0; (at = audio.find('"' + folder + '/', at)) != std::string::npos;) {
            ++at;
            const std::string path = audio.substr(at, audio.find('"', at) - at);
            // The silent clip is made once, when the first name turns up. At 0 hertz the sine is 0
            // for each sample.
            if (!fs::exists(home / "baked/sound/Silence.ogg"))
                AddTone("Silence", 0);
            fs::create_symlink(home / "baked/sound/Silence.ogg", home / "baked/sound" / (path + ".ogg"));
        }
    }
}

void AddScene(std::string_view name, std::string_view objects) {
    ReplaceFile(Scratch(Paths::Content() / "scenes" / fmt::format("{}.json", name)),
                fmt::format(R"({{"objects": [{}]}})", objects));
}

void AddTone(std::string_view path, int hertz) {
    constexpr int kRate = Mixer::kLoopbackRate;
    // Two seconds of one channel. A whole number of hertz fits a whole number of waves into them,
    // 880 for 440 hertz, so the end runs on into the start.
    std::vector<std::int16_t> samples(2 * kRate);
    for (int i = 0; i < std::ssize(samples); ++i)
        samples[i] = static_cast<std::int16_t>(8000 * std::sin(2.0 * kPi * hertz * i / kRate));

    const fs::path file = Scratch(Paths::Baked() / "sound" / fmt::format("{}.ogg", path));
    fs::create_directories(file.parent_path());
    // The name may be a link to the shared silent clip. Writing through it would put the tone into
    // each clip that is linked there, so the link goes first.
    fs::remove(file);
    // Raw samples carry no header. The channel count is passed, but rate and sample width are left
    // to the encoder's defaults, which kRate and the 16-bit type have to match.
    FILE* encoder = popen(fmt::format("oggenc --quiet --raw --raw-chan=1 -o '{}' -", file.string()).c_str(), "w");
    std::fwrite(samples.data(), sizeof samples[0], samples.size(), encoder);
    // Closing the pipe waits for the encoder, so the file is complete when the method returns.
    if (pclose(encoder) != 0)
        throw std::runtime_error("oggenc failed");
}

void BootToFrontEnd() {
    using KVB::Dravik::MainController;
    Scenes::Load("MainScene");
    if (!RunUntil([] { return MainController::IsShowing(MainController::kFrontEndScene); }))
        throw std::runtime_error("the front end never showed");
}

} // namespace Stage
