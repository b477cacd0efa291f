#include "engine/animation/AnimatorGraph.h"
#include "engine/core/Paths.h"
#include "engine/platform/Files.h"
#include "engine/platform/Localize.h"
#include "support/Stage.h"

using namespace Engine;
using testing::IsEmpty;

namespace {

/// Loads content as the game would, which resolves every field, reference, call and resource in it.
class AllContent : public testing::Test {
protected:
    static void Inspect(const Object& tree) {
        for (const Ref<Animator>& animator : tree.FindAllInChildren<Animator>(Search::All))
            animator->Check();
        for (const Ref<Localize>& label : tree.FindAllInChildren<Localize>(Search::All))
            EXPECT_TRUE(label->Term().empty() || Localisation::FindTranslation(label->Term()))
                << label->Term() << " on " << label->Self().Path();
    }

    void CheckEach(std::string_view kind, const std::function<void(const std::string&)>& load) {
        const std::vector<std::string> paths = Resources::List(kind);
        ASSERT_THAT(paths, Not(IsEmpty()));
        for (const std::string& path : paths)
            EXPECT_NO_THROW(load(path)) << path;
        EXPECT_THAT(m_Errors.lines, IsEmpty());
    }

    static std::string TextOf(std::string_view kind, const std::string& path) {
        return *ReadWholeFile(Paths::Content() / kind / (path + ".json"));
    }

    /// The texts of all files of a kind, one after the other.
    static std::string TextOfAll(std::string_view kind) {
        std::string text;
        for (const std::string& path : Resources::List(kind))
            text += TextOf(kind, path);
        return text;
    }

private:
    Stage::LogRecorder m_Errors{LogType::Error};
};

TEST_F(AllContent, ScenesLoad) {
    CheckEach("scenes", [](const std::string& name) { Scenes::Check(name, Inspect); });
}

TEST_F(AllContent, TemplatesLoad) {
    // One that others build on may rely on them for what it lacks, and is checked as a part of them.
    const std::string builders = TextOfAll("scenes") + TextOfAll("templates");
    CheckEach("templates", [&](const std::string& path) {
        if (builders.find(fmt::format(R"("template": "{}")", path)) == std::string::npos)
            Inspect(*Scenes::Template(path));
    });
}

TEST_F(AllContent, AssetsLoad) {
    const std::string assets = TextOfAll("assets");
    CheckEach("assets", [&](const std::string& path) {
        if (assets.find(fmt::format(R"("base": "{}")", path)) == std::string::npos)
            Resources::Load<Asset>(path);
    });
}

TEST_F(AllContent, AnimatorsLoad) {
    CheckEach("animators", [](const std::string& path) {
        if (TextOf("animators", path).find(R"("states")") == std::string::npos)
            Resources::Load<AnimationClip>(path);
        else
            Resources::Load<AnimatorGraph>(path);
    });
}

} // namespace
