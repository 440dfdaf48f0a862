#include "engine/render/Sprite.h"

#include "engine/core/Asset.h"
#include "engine/core/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

#include <cstring>
#include <map>

namespace wag {

Sprite::Sprite(Image image, std::string path) : m_image(std::move(image)), m_path(std::move(path)) {}

Sprite::~Sprite() = default;

void Sprite::SetPixels(const uint8_t* rgba) {
    if (!m_image.pixels.empty()) std::memcpy(m_image.pixels.data(), rgba, m_image.pixels.size());
    ++m_version;
}

void Sprite::SetImage(Image image) {
    m_image = std::move(image);
    m_gpu.reset(); // the size may differ
    ++m_version;
}

const Texture* Sprite::GpuTexture() const {
    if (m_image.Empty() || !gl::Loaded()) return nullptr;
    if (!m_gpu) {
        m_gpu = Texture::FromImage(m_image);
        m_gpuVersion = m_version;
    } else if (m_gpuVersion != m_version) {
        m_gpu->Update(m_image);
        m_gpuVersion = m_version;
    }
    return m_gpu.get();
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
    // Shared by path while in use, so a hundred renderers of one picture upload it once.
    static std::map<std::string, std::weak_ptr<Sprite>, std::less<>> cache;
    if (auto it = cache.find(path); it != cache.end())
        if (auto s = it->second.lock()) return s;
    const auto file = Resources::FindWithAny(path, ASSET_EXTENSIONS);
    if (!file) {
        Log::Error("sprite not found " + path);
        return nullptr;
    }
    Image img = LoadImage(file->string());
    if (img.Empty()) return nullptr;
    auto sprite = std::make_shared<Sprite>(std::move(img), path);
    cache[path] = sprite;
    return sprite;
}

void RegisterSpriteLoader() {
    AssetRef<Sprite>::Loader() = [](const std::string& path) { return Sprite::Load(path); };
}

} // namespace wag
