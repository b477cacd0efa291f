/*
 * Checks that the languages' term lists agree with each other, that texts on the stage follow a
 * change of language, and in which order parameters are looked up. The first check compares markup
 * as a set, so a translation may reorder its parameters and tags but not lose or add one.
 */
#include "engine/platform/Localize.h"

#include "engine/platform/Device.h"
#include "engine/widgets/Text.h"
#include "support/Stage.h"

#include <set>

namespace {

using namespace Stage;

/// The parameters and the number of colour tags of a text, which no translation may change.
std::set<std::string> MarkupOf(const std::string& text) {
    std::set<std::string> markup;
    // Used just to visit the names: the callback returns nothing to fill in, and the resulting
    // text is dropped.
    Localisation::FillParameters(text, [&](std::string_view name) {
        markup.emplace(name);
        return std::nullopt;
    });
    // The running number keeps repeated tags apart in the set: two openings give "<color=1" and
    // "<color=2", so a translation with one of them differs.
    for (const std::string tag : {"<color=", "</color>"})
        for (std::size_t at = 0, count = 0; (at = text.find(tag, at)) != std::string::npos; ++at)
            markup.insert(tag + std::to_string(++count));
    return markup;
}

TEST(Localisation, EveryLanguageHasTheSameTermsWithTheSameMarkup) {
    ASSERT_EQ(Localisation::Languages().size(), 3u);
    const Localisation::Terms british = Localisation::LoadTerms("en-GB");
    ASSERT_FALSE(british.empty());
    for (const Localisation::Language& language : Localisation::Languages()) {
        const Localisation::Terms terms = Localisation::LoadTerms(language.code);
        for (const auto& [term, text] : british)
            EXPECT_TRUE(terms.contains(term)) << language.code << " lacks " << term;
        // The loop above finds terms that a language lacks. This one finds terms that en-GB lacks,
        // and compares the markup of the rest.
        for (const auto& [term, text] : terms) {
            if (!british.contains(term))
                ADD_FAILURE() << "en-GB lacks " << term;
            else
                EXPECT_EQ(MarkupOf(text), MarkupOf(british.at(term))) << language.code << ": " << term;
        }
    }
}

TEST(Localisation, TextsFollowTheLanguageAlsoAfterBeingHidden) {
    // Set before the stage is loaded, so that the texts start out in German. The region is the
    // part between the underscore and the encoding.
    setenv("LC_ALL", "de_AT.UTF-8@euro", 1);
    Load(R"({"name": "Shown", "components": {"Text": {}, "Localize": {"term": "Shell/Close"}}},
            {"name": "Hidden", "components": {"Text": {}, "Localize": {"term": "Shell/Close"}}})");
    const auto textOf = [](const char* name) { return At(name).Get<Text>()->GetText(); };
    EXPECT_EQ(Device().region, "AT");
    EXPECT_EQ(textOf("Shown"), "Schließen");

    At("Hidden").SetActive(false);
    Localisation::SetLanguageName("English");
    // There is no French, so the request changes nothing and English stays.
    Localisation::SetLanguageCode("fr");
    // The hidden text missed the change of language while inactive and catches up when it is
    // activated.
    At("Hidden").SetActive(true);
    EXPECT_EQ(Localisation::LanguageCode(), "en-GB");
    EXPECT_EQ(textOf("Shown"), "Close");
    EXPECT_EQ(textOf("Hidden"), "Close");

    const LogRecorder errors(LogType::Error);
    At("Shown").Get<Localize>()->SetTerm("No/Such");
    EXPECT_EQ(textOf("Shown"), "No/Such");
    EXPECT_THAT(errors.lines, testing::ElementsAre("Missing translation for term No/Such"));
}

TEST(Localisation, ATextsOwnParametersComeBeforeThoseOfProviders) {
    struct Provider : Owner, ILocalizationParamsManager {
        std::optional<std::string> GetParameterValue(std::string_view name) override {
            return name == "Unknown" ? std::nullopt : std::optional("global");
        }
    };
    Load(R"({"name": "Label", "components": {"Localize": {"parameters": {"Own": "{[Other]}"}}}})");
    // The text's own value contains a parameter itself, which is not filled again. A name that
    // nobody knows and an opening without an end stay as they are.
    const auto filled = [] { return Localisation::ApplyParameters("{[Own]} {[Other]} {[Unknown]} {[", &At("Label")); };
    {
        Provider provider;
        Localisation::AddProvider(&provider);
        EXPECT_EQ(filled(), "{[Other]} global {[Unknown]} {[");
    }
    // The provider was never removed by hand. Its end takes it out, so Other has no value any
    // more.
    EXPECT_EQ(filled(), "{[Other]} {[Other]} {[Unknown]} {[");
}

} // namespace
