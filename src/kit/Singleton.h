#pragma once

#include "kit/Kit.h"

#include <mutex>

namespace KVB {

/// The base of a component of which one exists. Place it on an object that is kept across scenes.
template <class T>
class Singleton : public Component {
public:
    /// Finds the component in the scenes or makes one. Once it has been destroyed there is none for the rest of the
    /// run.
    static Ref<T> Instance() {
        if (applicationIsQuitting) {
            Log::Warning("[Singleton] Instance '{}' already destroyed on application quit. Won't create again - "
                         "returning null.",
                         FullTypeName(typeid(T)));
            return {};
        }
        const std::lock_guard lock(s_Lock);
        if (!s_Instance)
            FindOrCreate();
        return s_Instance;
    }

protected:
    /// An override calls this first.
    void OnDestroyed() override {
        if (!s_Instance || s_Instance.Get() == this)
            applicationIsQuitting = true;
    }

private:
    static void FindOrCreate() {
        const std::vector<Ref<T>> found = Scenes::FindAll<T>();
        if (found.size() > 1)
            Log::Error("[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                       "Reopening the scene might fix it.");
        if (!found.empty()) {
            s_Instance = found.front();
            return;
        }
        const Ref<Object> host = Object::Create("(singleton) " + FullTypeName(typeid(T)));
        host->KeepAcrossScenes();
        s_Instance = host->Add<T>();
        Log::Info("[Singleton] An instance of {} is needed, so '{}' was created to survive scene loads.",
                  FullTypeName(typeid(T)), host->Name());
    }

    static inline Ref<T> s_Instance;
    /// Recursive, since a component that is being made may ask for itself.
    static inline std::recursive_mutex s_Lock;
    static inline bool applicationIsQuitting = false;
};

namespace Utils {

/// The base of a settings asset of which one exists: `content/assets/<class name>.json`, or else default values.
template <class T>
class ScriptableSingleton : public Asset {
public:
    static T& Instance() {
        if (!cachedInstance)
            cachedInstance = Resources::Load<T>(ResourcePath());
        if (!cachedInstance) {
            Log::Warning("No instance of {} found, using default values", FileName());
            cachedInstance = Make<T>();
            static_cast<ScriptableSingleton&>(*cachedInstance).OnCreate();
        }
        return *cachedInstance;
    }

    static std::string FileName() { return TypeName(typeid(T)); }
    static std::string ResourcePath() { return FileName(); }

protected:
    /// Only for an instance that was made with default values.
    virtual void OnCreate() {}

private:
    static inline std::shared_ptr<T> cachedInstance;
};

} // namespace Utils
} // namespace KVB
