/*
 * Picks the current language, from the device at first and by request later, and turns terms into
 * text in it. A single shared state holds the choice, the loaded terms and the global providers.
 * The terms are loaded by the first lookup and dropped when the language changes, after which the
 * `OnLocalize` signal makes its listeners look their texts up again. A lookup finds the raw text,
 * and the parameters in it are filled afterwards.
 */
#include "engine/platform/Localisation.h"

#include "engine/core/Paths.h"
#include "engine/platform/Device.h"
#include "engine/platform/Localize.h"

namespace Engine::Localisation {
namespace {

/// The language whose code or name is `wanted`; failing that, the first that differs from it in region only.
const Language* FindLanguage(std::string Language::*field, std::string_view wanted, std::string_view regionMark) {
    const auto bare = [&](std::string_view text) { return text.substr(0, text.find(regionMark)); };
    // The exact match goes first, so that a listed sibling cannot take its place. Failing that,
    // both sides are cut at the mark: "de-AT" finds "de-DE", as both shorten to "de".
    auto found = std::ranges::find(Languages(), wanted, field);
    if (found == Languages().end())
        found = std::ranges::find(Languages(), bare(wanted), [&](const Language& each) { return bare(each.*field); });
    return found == Languages().end() ? nullptr : &*found;
}

const Language* WithCode(std::string_view code) {
    return FindLanguage(&Language::code, code, "-");
}

const Language* WithName(std::string_view name) {
    return FindLanguage(&Language::name, name, " (");
}

struct State {
    State() {
        code = Device().region.empty() ? Device().language : Device().language + '-' + Device().region;
        language = WithCode(code);
        // Without a match, `code` keeps what the device said while `language` falls back to the
        // first one, so the two may differ until a language is chosen. An empty list makes `at`
        // throw.
        if (language)
            code = language->code;
        else
            language = &Languages().at(0);
    }

    std::string code;
    const Language* language;
    /// Read on first use, since start-up may yet choose another language.
    std::optional<Terms> terms;
    std::vector<Ref<ILocalizationParamsManager>> providers;
};

State& Current() {
    static State state;
    return state;
}

void Choose(const Language* language) {
    if (!language)
        return;
    Current().code = language->code;
    // `exchange` returns the previous language, so choosing the current one again raises no
    // signal. The old terms must go before `LocaliseAll`, because listeners look up their texts
    // during that call.
    if (std::exchange(Current().language, language) != language) {
        Current().terms.reset();
        LocaliseAll();
    }
}

} // namespace

const std::vector<Language>& Languages() {
    static const std::vector<Language> languages = [] {
        std::vector<Language> listed;
        for (const auto& [code, name] : DataNode::Load(Paths::Content() / "text/languages.json").Members())
            listed.push_back({code, name.AsString()});
        return listed;
    }();
    return languages;
}

Terms LoadTerms(std::string_view code) {
    Terms terms;
    for (const std::string& area : Resources::List("text", code))
        for (const auto& [term, text] : DataNode::Load(Paths::Content() / "text" / (area + ".json")).Members())
            if (!terms.emplace(term, text.AsString()).second)
                text.Fail("another file defines this term too");
    return terms;
}

std::string LanguageNameOfCode(std::string_view code) {
    const Language* language = WithCode(code);
    return language ? language->name : "";
}

const std::string& LanguageCode() {
    return Current().code;
}

const std::string& LanguageName() {
    return Current().language->name;
}

void SetLanguageCode(std::string_view code) {
    Choose(WithCode(code));
}

void SetLanguageName(std::string_view name) {
    Choose(WithName(name));
}

std::optional<std::string> FindTranslation(std::string_view term) {
    std::optional<Terms>& terms = Current().terms;
    // Tests whether the terms have been loaded, not whether there are any: a language without
    // texts is read only once.
    if (!terms)
        terms = LoadTerms(Current().language->code);
    const auto found = terms->find(term);
    return found == terms->end() ? std::nullopt : std::optional(found->second);
}

std::string Translate(std::string_view term, Ref<Object> leaf) {
    if (const std::optional<std::string> translation = FindTranslation(term))
        return ApplyParameters(*translation, leaf);
    Log::Error("Missing translation for term {}", term);
    return std::string(term);
}

std::string FillParameters(std::string_view text,
                           const std::function<std::optional<std::string>(std::string_view)>& valueOf) {
    std::string filled;
    for (;;) {
        const std::size_t open = text.find("{[");
        // When no "{[" is left, `open` is npos and this search finds nothing either, so one check
        // covers both missing marks.
        const std::size_t close = text.find("]}", open);
        if (close == std::string_view::npos)
            return filled.append(text);
        // With "Hi {[NAME]}!" and the value "Ann", `open` is 3 and `close` is 9, so the name is
        // the 4 characters from 5. "Hi Ann" is appended and "!" remains for the next round.
        // Without a value, the text up to and including "]}" is copied as it stands.
        if (const std::optional<std::string> value = valueOf(text.substr(open + 2, close - open - 2)))
            filled.append(text.substr(0, open)).append(*value);
        else
            filled.append(text.substr(0, close + 2));
        text.remove_prefix(close + 2);
    }
}

std::string ApplyParameters(std::string_view text, Ref<Object> leaf) {
    return FillParameters(text, [&](std::string_view name) {
        const Ref<Localize> own = leaf ? leaf->Get<Localize>() : nullptr;
        std::optional<std::string> value = own ? own->Parameter(name) : std::nullopt;
        // Providers are asked in the order they were added, and the first value found wins, even
        // an empty one. The object's own parameter outranks them all.
        for (const auto& provider : Current().providers)
            if (!value && provider)
                value = provider->GetParameterValue(name);
        return value;
    });
}

void AddProvider(Ref<ILocalizationParamsManager> provider) {
    if (std::ranges::count(Current().providers, provider) == 0)
        Current().providers.push_back(provider);
}

void RemoveProvider(Ref<ILocalizationParamsManager> provider) {
    std::erase(Current().providers, provider);
}

void LocaliseAll() {
    OnLocalize()();
}

Signal<>& OnLocalize() {
    static Signal<> signal;
    return signal;
}

} // namespace Engine::Localisation
