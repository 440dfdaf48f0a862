#pragma once
// A picture on the CPU that uploads itself to the GPU when something draws it. Used for sprites,
// material textures and paint masks (which change: SetPixels bumps the version and the next draw
// re-uploads). Loaded from PNG by resource path through AssetRef<Sprite>.
#include "engine/render/GpuUpload.h"
#include "engine/render/Image.h"

#include <memory>
#include <string>
#include <string_view>

namespace wag {

class Texture;

class Sprite {
public:
    static constexpr std::string_view ASSET_EXTENSIONS = ".png";

    Sprite() = default;
    explicit Sprite(Image image, std::string path = {});
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    const Image& GetImage() const { return m_image; }
    const std::string& Path() const { return m_path; }
    int Width() const { return m_image.width; }
    int Height() const { return m_image.height; }
    // Size in world units of a sprite renderer showing it at scale 1.
    float pixelsPerUnit = 100;

    // Replaces the pixels (same size, RGBA8, top row first).
    void SetPixels(const uint8_t* rgba);
    void SetImage(Image image);
    uint64_t Version() const { return m_version; }

    // The GPU copy, made or refreshed on demand; null without a GL context or for an empty image.
    const Texture* GpuTexture() const;

    // By resource path without ending (".png" is added); shared while anyone holds it. None with
    // "sprite not found <path>" logged when missing.
    static std::shared_ptr<Sprite> Load(const std::string& path);

private:
    Image m_image;
    std::string m_path;
    uint64_t m_version = 1;
    mutable GpuUpload<Texture> m_gpu;
};

// Registers the AssetRef<Sprite> loader.
void RegisterSpriteLoader();

} // namespace wag
