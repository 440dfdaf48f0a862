/*
 * Keeps a CPU image and its GPU copy in step: SetPixels and SetImage change the pixels, raise
 * m_version and mark or drop the upload, and GpuTexture asks m_gpu for the texture when something
 * draws. Load brings in files by resource path, and RegisterSpriteLoader routes AssetRef<Sprite>
 * through it.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Asset.h"
#include "engine/core/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

#include <cstring>

namespace wag {

Sprite::Sprite(Image image, std::string path) : m_image(std::move(image)), m_path(std::move(path)) {}

Sprite::~Sprite() = default;

void Sprite::SetPixels(const uint8_t* rgba) {
    // The size comes from the current image, so rgba must hold at least m_image.pixels.size()
    // bytes. With an empty image rgba is not read.
    if (!m_image.pixels.empty()) std::memcpy(m_image.pixels.data(), rgba, m_image.pixels.size());
    ++m_version;
    m_gpu.MarkDirty();
}

void Sprite::SetImage(Image image) {
    m_image = std::move(image);
    m_gpu.Drop(); // the size may differ
    ++m_version;
}

const Texture* Sprite::GpuTexture() const {
    if (m_image.Empty() || !gl::Loaded()) return nullptr;
    return m_gpu.Get(m_image, [](const Image& i) { return Texture::FromImage(i); });
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
    static AssetCache<Sprite> cache;
    return cache.Get(path, [&]() -> std::shared_ptr<Sprite> {
        const auto file = Resources::FindWithAny(path, ASSET_EXTENSIONS);
        if (!file) {
            Log::Error("sprite not found " + path);
            return nullptr;
        }
        Image img = LoadImage(file->string());
        if (img.Empty()) return nullptr;
        return std::make_shared<Sprite>(std::move(img), path);
    });
}

void RegisterSpriteLoader() {
    AssetRef<Sprite>::Loader() = [](const std::string& path) { return Sprite::Load(path); };
}

} // namespace wag
