/*
 * Binds the label and picture translators to the type registry. Each type is listed with the
 * fields that can be set by name and the one operation that brings its display up to date.
 */
#include "game/ui/LocalizationTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/ui/LocalizedImage.h"
#include "game/ui/LocalizedTMproDirect.h"
#include "game/ui/LocalizedTMproText.h"
#include "game/ui/LocalizedText.h"

void RegisterLocalizationTypes() {
    using wag::TypeRegistry::Register;
    Register<LocalizedText>("LocalizedText")
        .Field("id", &LocalizedText::id)
        .Field("m_Text", &LocalizedText::m_Text)
        .Operation("Refresh", &LocalizedText::Refresh);
    Register<LocalizedTMproText>("LocalizedTMproText")
        .Field("id", &LocalizedTMproText::id)
        .Field("hasParam", &LocalizedTMproText::hasParam)
        .Field("param", &LocalizedTMproText::param)
        .Field("m_Text", &LocalizedTMproText::m_Text)
        .Operation("Refresh", &LocalizedTMproText::Refresh);
    // Unlike the two label types above, this one has localizeKey in place of id, and its operation
    // is UpdateText, not Refresh.
    Register<LocalizedTMproDirect>("LocalizedTMproDirect")
        .Field("hasParam", &LocalizedTMproDirect::hasParam)
        .Field("param", &LocalizedTMproDirect::param)
        .Field("localizeKey", &LocalizedTMproDirect::localizeKey)
        .Field("m_Text", &LocalizedTMproDirect::m_Text)
        .Operation("UpdateText", &LocalizedTMproDirect::UpdateText);
    // The scene's own sprite is not a field, because Refresh takes it from the image on its first
    // successful run.
    Register<LocalizedImage>("LocalizedImage")
        .Field("m_EnglishSprite", &LocalizedImage::m_EnglishSprite)
        .Field("m_Image", &LocalizedImage::m_Image)
        .Operation("Refresh", &LocalizedImage::Refresh);
}
