/*
 * Ties the settings, privacy and recorded-data screens and their small widgets to text names, so
 * that scene data can fill their fields and call their operations. Field pairs a name with a
 * member and Operation pairs one with a method. The quoted names are separate from the C++ ones:
 * renaming a member means updating the pointer here, while changing the string breaks any data
 * that still uses the old one. A new field or bindable method needs its own entry.
 */
#include "game/ui/SettingsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/ui/LanguageToggleValueChanged.h"
#include "game/ui/PrivacySettingController.h"
#include "game/ui/SettingsController.h"
#include "game/ui/TextUrl.h"
#include "game/ui/ToggleValueChanged.h"
#include "game/ui/YourDataController.h"

void RegisterSettingsTypes() {
    using Lumo::View::Controller;
    using wag::TypeRegistry::Register;
    using S = SettingsController;
    // The operations listed take no arguments. ToggleSound, ToggleVibrate and the others that need
    // a value are left out, and a control reaches them through its value-changed handler, which
    // reads the value itself. OnKeyBack is listed as well, so a button can leave the screen by the
    // same path as the back key.
    Register<S>("SettingsController")
        .Base<Controller>()
        .Field("m_ToggleSound", &S::m_ToggleSound)
        .Field("m_ToggleVibrate", &S::m_ToggleVibrate)
        .Field("m_ToggleReducedMotion", &S::m_ToggleReducedMotion)
        .Field("m_LanguageDropdown", &S::m_LanguageDropdown)
        .Field("m_PrivacyButton", &S::m_PrivacyButton)
        .Field("m_HomeButton", &S::m_HomeButton)
        .Operation("OnSoundToggleValueChanged", &S::OnSoundToggleValueChanged)
        .Operation("OnVibrateToggleValueChanged", &S::OnVibrateToggleValueChanged)
        .Operation("OnReducedMotionToggleValueChanged", &S::OnReducedMotionToggleValueChanged)
        .Operation("OnLanguageDropdownValueChanged", &S::OnLanguageDropdownValueChanged)
        .Operation("OnKeyBack", &S::OnKeyBack)
        .Operation("OnHomeButtonTap", &S::OnHomeButtonTap)
        .Operation("OnPrivacyButtonTap", &S::OnPrivacyButtonTap)
        .Operation("OnTwitterButtonTap", &S::OnTwitterButtonTap)
        .Operation("OnInstagramButtonTap", &S::OnInstagramButtonTap)
        .Operation("OnFacebookButtonTap", &S::OnFacebookButtonTap)
        .Operation("OnYoutubeButtonTap", &S::OnYoutubeButtonTap)
        .Operation("OnWrenfieldButtonTap", &S::OnWrenfieldButtonTap);

    using P = PrivacySettingController;
    // Apart from OnYourDataButtonTap these operation names have no On in front, unlike those of
    // the other two screens; a binding must use the exact string.
    Register<P>("PrivacySettingController")
        .Base<Controller>()
        .Field("m_Setting", &P::m_Setting)
        .Field("m_Benefit", &P::m_Benefit)
        .Field("m_Warning", &P::m_Warning)
        .Field("m_AnalyticsToggle", &P::m_AnalyticsToggle)
        .Field("m_AdvertisingToggle", &P::m_AdvertisingToggle)
        .Field("m_PartnerNames", &P::m_PartnerNames)
        .Field("m_PartnerUrls", &P::m_PartnerUrls)
        .Operation("AcceptButtonTap", &P::AcceptButtonTap)
        .Operation("BackButtonTap", &P::BackButtonTap)
        .Operation("AgreeButtonTap", &P::AgreeButtonTap)
        .Operation("NextButtonTap", &P::NextButtonTap)
        .Operation("ReviewButtonTap", &P::ReviewButtonTap)
        .Operation("UnderstandButtonTap", &P::UnderstandButtonTap)
        .Operation("OnYourDataButtonTap", &P::OnYourDataButtonTap);

    using Y = YourDataController;
    // The older, newer and erase buttons are fields because ShowPage shows and hides them; closing
    // needs only an operation. Erase itself is not listed, so scene data can reach it only through
    // OnEraseButtonTap and its question.
    Register<Y>("YourDataController")
        .Base<Controller>()
        .Field("m_List", &Y::m_List)
        .Field("m_Summary", &Y::m_Summary)
        .Field("m_OlderButton", &Y::m_OlderButton)
        .Field("m_NewerButton", &Y::m_NewerButton)
        .Field("m_EraseButton", &Y::m_EraseButton)
        .Operation("OnOlderButtonTap", &Y::OnOlderButtonTap)
        .Operation("OnNewerButtonTap", &Y::OnNewerButtonTap)
        .Operation("OnEraseButtonTap", &Y::OnEraseButtonTap)
        .Operation("OnCloseButtonTap", &Y::OnCloseButtonTap);

    // The toggle is no field here, as the component looks for it on its own object. m_Colors needs
    // two entries, off before on; with fewer the background keeps its colour.
    Register<ToggleValueChanged>("ToggleValueChanged")
        .Field("m_Colors", &ToggleValueChanged::m_Colors)
        .Field("m_Background", &ToggleValueChanged::m_Background)
        .Field("m_On", &ToggleValueChanged::m_On)
        .Field("m_Off", &ToggleValueChanged::m_Off)
        .Operation("OnValueChanged", &ToggleValueChanged::OnValueChanged);
    using L = LanguageToggleValueChanged;
    // The cast at the end picks the overload without parameters, since the bare address of an
    // overloaded method does not say which one is meant.
    Register<L>("LanguageToggleValueChanged")
        .Field("m_Toggle", &L::m_Toggle)
        .Field("m_Text", &L::m_Text)
        .Field("m_TextColors", &L::m_TextColors)
        .Field("m_BackgroundColors", &L::m_BackgroundColors)
        .Field("m_Background", &L::m_Background)
        .Operation("OnToggleValueChanged", static_cast<void (L::*)()>(&L::OnToggleValueChanged));
    // No operation to bind: clicks arrive through the PointerHandler interface.
    Register<TextUrl>("TextUrl").Field("m_Text", &TextUrl::m_Text);
}
