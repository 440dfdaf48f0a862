/*
 * Fills two tables that let templates describe UI as text: EnumNames turns words into enum
 * numbers, and TypeRegistry ties component names to C++ types, field names to member pointers and
 * operation names to methods. What several components share sits in two base entries, UiGraphic
 * and Selectable, which the others pull in through Base. The names are strings separate from the
 * C++ identifiers, so renaming a member leaves existing templates readable, while changing a
 * string breaks those that use it.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace wag {

void RegisterUiTypes() {
    RegisterSpriteLoader();
    // The numbers are written by hand, so a change to an enum's values has to be repeated in these
    // lists.
    EnumNames::Register(typeid(CanvasRenderMode), {{"Overlay", 0}, {"Camera", 1}, {"World", 2}});
    // Both spellings give 1, so a template may use either.
    EnumNames::Register(typeid(HAlign), {{"Left", 0}, {"Centre", 1}, {"Center", 1}, {"Right", 2}});
    EnumNames::Register(typeid(VAlign), {{"Top", 0}, {"Middle", 1}, {"Bottom", 2}});
    EnumNames::Register(typeid(SliderDirection),
                        {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});

    // The fields every graphic and every control shares, declared once.
    TypeRegistry::RegisterBase<UiGraphic>()
        .Field("m_Color", &UiGraphic::m_Color)
        .Field("m_RaycastTarget", &UiGraphic::m_RaycastTarget);
    // Button, Toggle, Slider and Dropdown take this field through Base; CanvasGroup registers an
    // m_Interactable of its own.
    TypeRegistry::RegisterBase<Selectable>().Field("m_Interactable", &Selectable::m_Interactable);
    TypeRegistry::Register<Canvas>("Canvas")
        .Field("m_SortingOrder", &Canvas::m_SortingOrder)
        .Field("m_RenderMode", &Canvas::m_RenderMode)
        .Field("m_Camera", &Canvas::m_Camera)
        .Field("m_ReferenceResolution", &Canvas::m_ReferenceResolution)
        .Field("m_MatchWidthOrHeight", &Canvas::m_MatchWidthOrHeight)
        .Field("m_ScaleWithScreen", &Canvas::m_ScaleWithScreen)
        .Field("m_FitSafeArea", &Canvas::m_FitSafeArea);
    TypeRegistry::Register<RectTransform>("RectTransform")
        .Field("m_AnchorMin", &RectTransform::m_AnchorMin)
        .Field("m_AnchorMax", &RectTransform::m_AnchorMax)
        .Field("m_Pivot", &RectTransform::m_Pivot)
        .Field("m_AnchoredPosition", &RectTransform::m_AnchoredPosition)
        .Field("m_SizeDelta", &RectTransform::m_SizeDelta);
    // Base brings in m_Color and m_RaycastTarget, so they are not listed again here or on UiText.
    TypeRegistry::Register<UiImage>("UiImage")
        .Field("m_Sprite", &UiImage::m_Sprite)
        .Field("m_Border", &UiImage::m_Border)
        .Base<UiGraphic>()
        .Operation("SetNativeSize", &UiImage::SetNativeSize);
    TypeRegistry::Register<UiText>("UiText")
        .Field("m_Text", &UiText::m_Text)
        .Field("m_FontSize", &UiText::m_FontSize)
        .Field("m_HorizontalAlign", &UiText::m_HorizontalAlign)
        .Field("m_VerticalAlign", &UiText::m_VerticalAlign)
        .Field("m_RichText", &UiText::m_RichText)
        .Field("m_Bold", &UiText::m_Bold)
        .Field("m_Wrap", &UiText::m_Wrap)
        .Field("m_LineSpacing", &UiText::m_LineSpacing)
        .Base<UiGraphic>();
    // An operation gives a method a name, here Click, where a field names a data member.
    TypeRegistry::Register<Button>("Button")
        .Base<Selectable>()
        .Field("m_OnClick", &Button::m_OnClick)
        .Operation("Click", &Button::Click);
    // m_OnValueChanged is listed on Toggle, Slider and Dropdown separately, as the Selectable
    // entry holds m_Interactable alone.
    TypeRegistry::Register<Toggle>("Toggle")
        .Base<Selectable>()
        .Field("m_IsOn", &Toggle::m_IsOn)
        .Field("m_Graphic", &Toggle::m_Graphic)
        .Field("m_OnValueChanged", &Toggle::m_OnValueChanged);
    // m_Value is bound as a bare member rather than through SetValue, so the binding itself
    // neither clamps it to the range nor tells listeners.
    TypeRegistry::Register<Slider>("Slider")
        .Base<Selectable>()
        .Field("m_MinValue", &Slider::m_MinValue)
        .Field("m_MaxValue", &Slider::m_MaxValue)
        .Field("m_Value", &Slider::m_Value)
        .Field("m_WholeNumbers", &Slider::m_WholeNumbers)
        .Field("m_Direction", &Slider::m_Direction)
        .Field("m_FillRect", &Slider::m_FillRect)
        .Field("m_HandleRect", &Slider::m_HandleRect)
        .Field("m_OnValueChanged", &Slider::m_OnValueChanged);
    // Show and Hide are bound by address, so adding an overload of either could make these lines
    // ambiguous.
    TypeRegistry::Register<Dropdown>("Dropdown")
        .Base<Selectable>()
        .Field("m_Options", &Dropdown::m_Options)
        .Field("m_Value", &Dropdown::m_Value)
        .Field("m_CaptionText", &Dropdown::m_CaptionText)
        .Field("m_ItemHeight", &Dropdown::m_ItemHeight)
        .Field("m_FontSize", &Dropdown::m_FontSize)
        .Field("m_ItemColor", &Dropdown::m_ItemColor)
        .Field("m_SelectedItemColor", &Dropdown::m_SelectedItemColor)
        .Field("m_ItemTextColor", &Dropdown::m_ItemTextColor)
        .Field("m_OnValueChanged", &Dropdown::m_OnValueChanged)
        .Operation("Show", &Dropdown::Show)
        .Operation("Hide", &Dropdown::Hide);
    TypeRegistry::Register<CanvasGroup>("CanvasGroup")
        .Field("m_Alpha", &CanvasGroup::m_Alpha)
        .Field("m_Interactable", &CanvasGroup::m_Interactable)
        .Field("m_BlocksRaycasts", &CanvasGroup::m_BlocksRaycasts);
    // Mask names no Base, so m_ShowMaskGraphic is the one field it registers.
    TypeRegistry::Register<Mask>("Mask").Field("m_ShowMaskGraphic", &Mask::m_ShowMaskGraphic);
}

} // namespace wag
