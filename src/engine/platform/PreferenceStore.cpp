/*
 * Keeps typed settings in a map in memory and stores them as JSON, beside a second copy that takes
 * over when the first does not parse. Setters touch only the map and raise m_IsDirty; Save and
 * SaveInBackground turn the map into text and write both files, the one on the calling thread, the
 * other through a writer that all stores share. The constructor and Save finish that writer first,
 * so that two writes of the same file do not overlap. The map has no lock, so background jobs
 * carry their own text.
 */
#include "engine/platform/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Signal.h"
#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/Files.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Adds the path to the error code, since a save writes two files and OnSaveFailed reports which
// one failed. The base is initialised before the path is moved into the member.
struct FileError : std::system_error {
    FileError(fs::path path, std::error_code code) : std::system_error(code, path.string()), file(std::move(path)) {}

    fs::path file;
};

// The index of a Value picks its section: 0 for int, 1 for float, 2 for string. Read spells the
// same names out, so a change here has to be made there too.
constexpr const char* kSections[] = {"ints", "floats", "strings"}; // in the order of Value's alternatives

fs::path LastGoodCopyOf(fs::path file) {
    return file += ".good";
}

// Compares as double, which holds every int exactly: 3000000000 does not fit an int. The is_number
// test comes first because get would throw on a string.
template <class T>
bool Fits(const nlohmann::json& number) {
    return number.is_number() && number.get<double>() >= std::numeric_limits<T>::lowest() &&
           number.get<double>() <= std::numeric_limits<T>::max();
}

/// Throws std::system_error, with the file that could not be written.
void WriteWithCopy(const fs::path& file, std::string_view text) {
    const auto replace = [&](const fs::path& path, Sync sync) {
        try {
            ReplaceFile(path, text, sync);
        } catch (const std::system_error& failure) {
            throw FileError(path, failure.code());
        }
    };
    // The copy is touched only once the file itself is written, so one of the two is whole at any
    // moment.
    replace(file, Sync::Wait);
    replace(LastGoodCopyOf(file), Sync::Skip); // a power cut now would find the file itself whole
}

BackgroundWriter& Writer() {
    static BackgroundWriter writer;
    return writer;
}

} // namespace

PreferenceStore::PreferenceStore(const fs::path& folder) : m_File(folder / "preferences.json") {
    // A background job of an earlier store may still be writing the file that is about to be read.
    Writer().Finish();
    // Both are read before anything is written: a file that cannot be read stops the game rather than being replaced.
    const std::optional<std::string> text = ReadPlayerFile(m_File);
    const std::optional<std::string> goodCopy = ReadPlayerFile(LastGoodCopyOf(m_File));
    KeepToOwner(m_File);
    KeepToOwner(LastGoodCopyOf(m_File));
    if (!text || Read(*text))
        return;

    // Copied rather than moved: a kill right now must not look like a fresh installation next time.
    const fs::path aside = fs::path(m_File) += ".damaged";
    try {
        ReplaceFile(aside, *text);
    } catch (const std::system_error& failure) {
        Log::Error("[Preferences] Could not set the damaged file aside: {}", failure.what());
    }
    // Read changes nothing when it fails, so without a usable copy the map is still empty here.
    const bool recovered = goodCopy && Read(*goodCopy);
    Log::Warning("[Preferences] {} is damaged and was set aside as {}; {}", m_File.string(), aside.filename().string(),
                 recovered ? "using the last good copy" : "there is no good copy, starting afresh");
    // Read does not raise the flag, and without it Save would return before replacing the damaged
    // file.
    m_IsDirty = true;
    Save();
}

// Gives null both for a missing key and for a value of another type, so GetInt on a key that holds
// a float returns the fallback.
template <class T>
const T* PreferenceStore::Find(std::string_view key) const {
    const auto found = m_Values.find(key);
    return found == m_Values.end() ? nullptr : std::get_if<T>(&found->second);
}

int PreferenceStore::GetInt(std::string_view key, int absent) const {
    const int* value = Find<int>(key);
    return value ? *value : absent;
}

float PreferenceStore::GetFloat(std::string_view key, float absent) const {
    const float* value = Find<float>(key);
    return value ? *value : absent;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view absent) const {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(absent);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    if (std::isfinite(value))
        Set(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string value) {
    Set(key, std::move(value));
}

// A new slot starts as int 0, so setting a new key to 0 would look unchanged without isNew. An int
// 5 over a float 5 counts as a change, as variants of different types are unequal.
void PreferenceStore::Set(std::string_view key, Value value) {
    const auto [slot, isNew] = m_Values.try_emplace(std::string(key));
    m_IsDirty |= isNew || slot->second != value;
    slot->second = std::move(value);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    m_IsDirty |= m_Values.erase(std::string(key)) > 0;
}

void PreferenceStore::DeleteAll() {
    m_Values.clear();
    m_IsDirty = true;
}

void PreferenceStore::Save() {
    if (m_File.empty())
        return;
    // SaveInBackground lowers the flag before its job has run, so a job that failed has to raise
    // it again here.
    m_IsDirty |= !Writer().Finish();
    if (!m_IsDirty)
        return;
    KeepToOwner(m_File.parent_path());
    try {
        WriteWithCopy(m_File, Text());
        m_IsDirty = false;
    } catch (const FileError& error) {
        Log::Error("[Preferences] Could not save: {}", error.what());
        OnSaveFailed()(error.file, error.code());
    }
}

void PreferenceStore::SaveInBackground() {
    // Lowered on submission rather than on completion, so that a change made while the job runs
    // raises it again.
    if (m_File.empty() || !std::exchange(m_IsDirty, false))
        return;
    KeepToOwner(m_File.parent_path());
    // The job owns copies of the path and the text; the store may change or go away before it
    // runs.
    Writer().Submit([file = m_File, text = Text()] {
        try {
            WriteWithCopy(file, text);
        } catch (const FileError& error) {
            // Posted because this runs off the main thread, then rethrown so that the writer sees
            // the failure too.
            MainThread::Post([file = error.file, code = error.code()] { OnSaveFailed()(file, code); });
            throw;
        }
    });
}

Signal<const fs::path&, std::error_code>& PreferenceStore::OnSaveFailed() {
    static Signal<const fs::path&, std::error_code> signal;
    return signal;
}

// Fills a map of its own and swaps it in at the end. Text that does not parse yields a value that
// is no object; an unknown section or a single misfit, such as 1.5 under ints, rejects the whole
// text.
bool PreferenceStore::Read(std::string_view text) {
    const auto root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object())
        return false;

    decltype(m_Values) values;
    for (const auto& [section, entries] : root.items()) {
        if (!entries.is_object())
            return false;
        for (const auto& [key, value] : entries.items()) {
            if (section == "ints" && value.is_number_integer() && Fits<int>(value))
                values[key] = value.get<int>();
            else if (section == "floats" && Fits<float>(value))
                values[key] = value.get<float>();
            else if (section == "strings" && value.is_string())
                values[key] = value.get<std::string>();
            else
                return false;
        }
    }
    m_Values = std::move(values);
    return true;
}

// Writes all three sections, even empty ones. Invalid UTF-8 in a string is replaced, where the
// default handler would throw and lose the save.
std::string PreferenceStore::Text() const {
    nlohmann::ordered_json root;
    for (const char* section : kSections)
        root[section] = nlohmann::ordered_json::object();
    for (const auto& entry : m_Values)
        std::visit([&](const auto& value) { root[kSections[entry.second.index()]][entry.first] = value; },
                   entry.second);
    return root.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
}

PreferenceStore& Prefs() {
    static PreferenceStore store;
    return store;
}

} // namespace Engine
