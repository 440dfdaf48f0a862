#pragma once
// A reference to a resource by path (a sprite, a sound, a template, ...), loaded on first use
// through the loader its module registers, and the cache loaders share copies through. An asset type
// names its file endings:
//   struct Sprite { static constexpr std::string_view ASSET_EXTENSIONS = ".png"; ... };
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace wag {

// One loaded copy per resource path, shared while anyone holds it, so a hundred users of a picture
// load (and upload) it once; the last holder letting go frees it. A failed load is not kept: the next
// request tries again and the loader reports again, so a file fixed on disk loads without a restart.
template <class T> class AssetCache {
public:
    // The live copy for `path`, else whatever `load()` gives (kept only when there is one).
    template <class Load> std::shared_ptr<T> Get(std::string_view path, Load&& load) {
        if (auto it = m_live.find(path); it != m_live.end())
            if (auto live = it->second.lock()) return live;
        std::shared_ptr<T> asset = std::forward<Load>(load)();
        if (asset) m_live.insert_or_assign(std::string(path), asset);
        return asset;
    }

private:
    std::map<std::string, std::weak_ptr<T>, std::less<>> m_live;
};

template <class T> class AssetRef {
public:
    AssetRef() = default;
    explicit AssetRef(std::string path) : m_path(std::move(path)) {}

    const std::string& Path() const { return m_path; }
    bool Empty() const { return m_path.empty(); }
    explicit operator bool() const { return !m_path.empty(); }

    // Loads on first call; none when missing (the loader logs an error naming the path).
    std::shared_ptr<T> Get() const {
        if (!m_loaded && !m_path.empty()) {
            m_loaded = true;
            if (auto& loader = Loader()) m_cached = loader(m_path);
        }
        return m_cached;
    }

    using LoaderFn = std::function<std::shared_ptr<T>(const std::string& path)>;
    static LoaderFn& Loader() {
        static LoaderFn loader;
        return loader;
    }

private:
    std::string m_path;
    mutable std::shared_ptr<T> m_cached;
    mutable bool m_loaded = false;
};

} // namespace wag
