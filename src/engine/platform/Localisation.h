#pragma once

#include "engine/scene/Object.h"

#include <map>

namespace Engine {

/// Supplies the values of the `{[NAME]}` parameters in translations.
class ILocalizationParamsManager {
public:
    /// None leaves the parameter to the next provider.
    virtual std::optional<std::string> GetParameterValue(std::string_view name) = 0;

protected:
    ~ILocalizationParamsManager() = default;
};

/// The texts of `content/text/<code>/*.json`, in one of the languages that `content/text/languages.json` lists.
namespace Localisation {

struct Language {
    std::string code;
    std::string name;
};

using Terms = std::map<std::string, std::string, std::less<>>;

const std::vector<Language>& Languages();
/// Reads all the texts of a language. A term that two files define throws a `ContentError`.
Terms LoadTerms(std::string_view code);

/// The name of the language that serves a code, with or without its region; empty where none does.
std::string LanguageNameOfCode(std::string_view code);

/// The device's code until another is set. While no language serves it, the first one stands in.
const std::string& LanguageCode();
const std::string& LanguageName();
/// A code or name that no language serves changes nothing.
void SetLanguageCode(std::string_view code);
/// A name matches with or without its region: "English" finds "English (United Kingdom)".
void SetLanguageName(std::string_view name);

/// The text of a term as it is written, parameters unfilled.
std::optional<std::string> FindTranslation(std::string_view term);
/// The text of a term with its parameters filled. A missing term is logged and stands for itself.
std::string Translate(std::string_view term, Ref<Object> leaf = {});

/// Replaces each `{[NAME]}` for which `valueOf` has a value. Values are not searched for parameters again.
std::string FillParameters(std::string_view text,
                           const std::function<std::optional<std::string>(std::string_view)>& valueOf);
/// Fills parameters from the `Localize` on `leaf`, and then from the global providers.
std::string ApplyParameters(std::string_view text, Ref<Object> leaf = {});

/// A global provider; adding it again changes nothing.
void AddProvider(Ref<ILocalizationParamsManager> provider);
void RemoveProvider(Ref<ILocalizationParamsManager> provider);

/// Translates everything that is shown again, and raises `OnLocalize`. A change of language does so by itself.
void LocaliseAll();
Signal<>& OnLocalize();

} // namespace Localisation
} // namespace Engine
