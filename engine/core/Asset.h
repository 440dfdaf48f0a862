#pragma once
// A reference to a resource by path (a sprite, a sound, a template, ...), loaded on first use
// through the loader its module registers. An asset type names its file endings:
//   struct Sprite { static constexpr std::string_view ASSET_EXTENSIONS = ".png"; ... };
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace wag {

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
