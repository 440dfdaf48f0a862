#pragma once
// A picture with words in it: English players see m_EnglishSprite, every other language keeps the
// picture the scene gave the image. Either way the image takes its sprite's size.
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiImage.h"

class LocalizedImage : public wag::Component {
public:
    wag::AssetRef<wag::Sprite> m_EnglishSprite;
    wag::Ref<wag::UiImage> m_Image; // empty: the image on this object

    void Refresh();

protected:
    void OnEnable() override { Refresh(); }

private:
    bool m_sceneSpriteKept = false;
    wag::AssetRef<wag::Sprite> m_sceneSprite; // to go back to after a switch away from English
};
