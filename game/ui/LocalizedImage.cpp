/*
 * Switches an image between its English sprite and the scene's own.
 */
#include "game/ui/LocalizedImage.h"

#include "game/ui/Localizes.h"

void LocalizedImage::Refresh() {
    if (!m_Image) m_Image = GetComponent<wag::UiImage>();
    wag::UiImage* image = m_Image.Get();
    if (!image) return;
    // Taken once only; a later call could otherwise save the English sprite as the scene's.
    if (!m_sceneSpriteKept) {
        m_sceneSpriteKept = true;
        m_sceneSprite = image->m_Sprite;
    }
    // Without an English picture the scene's one serves every language.
    const bool english = Localizes::CurrentLanguage() == SupportedLanguage::English;
    image->SetSprite(english && m_EnglishSprite ? m_EnglishSprite : m_sceneSprite);
    image->SetNativeSize();
}
