/*
 * Makes the reward components known to the engine's type registry under string names, with the
 * fields and operations that can be reached by those names. GiftManager's press data and
 * CurrencyBoard's coin counts stay unregistered, being worked out at run time. The registered
 * operations take no arguments; methods that need some, such as GetCurrency and ReceiveAnimation,
 * are left out.
 */
#include "game/home/rewards/HomeRewardsTypes.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "game/home/rewards/ButtonGetIt.h"
#include "game/home/rewards/CurrencyBoard.h"
#include "game/home/rewards/GiftBox.h"
#include "game/home/rewards/GiftManager.h"
#include "game/home/rewards/ReceiveTip.h"
#include "game/home/rewards/ReceiveTool.h"

void RegisterHomeRewardsTypes() {
    // These pairs repeat the enumerators of GiftBoxState and must be changed with them, since
    // m_State below is of that type.
    wag::EnumNames::Register(typeid(GiftBoxState), {{"HIDE", 0}, {"SHOW", 1}});
    wag::TypeRegistry::Register<GiftBox>("GiftBox")
        .Field("m_Animation", &GiftBox::m_Animation)
        .Field("m_State", &GiftBox::m_State)
        .Field("m_CurrentAnim", &GiftBox::m_CurrentAnim)
        .Operation("OpenGift", &GiftBox::OpenGift);
    // m_FlyingGiftBox and m_TempGiftBox are absent because ShowGiftBox and OnPress fill them in.
    wag::TypeRegistry::Register<GiftManager>("GiftManager")
        .Field("m_RayMaxDistance", &GiftManager::m_RayMaxDistance)
        .Field("m_FlyingGiftBoxPrefab", &GiftManager::m_FlyingGiftBoxPrefab)
        .Field("m_TablePos", &GiftManager::m_TablePos)
        .Operation("ShowGiftBox", &GiftManager::ShowGiftBox);
    wag::TypeRegistry::Register<CurrencyBoard>("CurrencyBoard")
        .Field("m_Text", &CurrencyBoard::m_Text)
        .Field("m_Animation", &CurrencyBoard::m_Animation)
        .Field("m_CurrencyPrefab", &CurrencyBoard::m_CurrencyPrefab)
        .Operation("RefreshUI", &CurrencyBoard::RefreshUI)
        .Operation("Setup", &CurrencyBoard::Setup)
        .Operation("AddOne", &CurrencyBoard::AddOne);
    wag::TypeRegistry::Register<ReceiveTip>("ReceiveTip")
        .Field("m_Shield", &ReceiveTip::m_Shield)
        .Field("m_LightEffect", &ReceiveTip::m_LightEffect)
        .Field("m_TipParent", &ReceiveTip::m_TipParent);
    wag::TypeRegistry::Register<ReceiveTool>("ReceiveTool")
        .Field("m_LightEffect", &ReceiveTool::m_LightEffect)
        .Field("m_ToolParent", &ReceiveTool::m_ToolParent);
    wag::TypeRegistry::Register<ButtonGetIt>("ButtonGetIt")
        .Field("m_IconVideo", &ButtonGetIt::m_IconVideo)
        .Field("m_Text", &ButtonGetIt::m_Text);
}
