/*
 * Builds a row of stars from a template, takes one rating from the player and then closes the
 * popup. Each star gets its index here and hands it back through OnStarToggleTap when it is
 * switched on. The first such call locks the stars, lights the row up to the picked one, swaps the
 * hint and button for the thanks, and starts CoClose. m_Rated gates the rest: once it is set,
 * further picks, the rate button and the back key do nothing.
 */
#include "game/ui/RatingPopupController.h"

#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/app/Const.h"
#include "game/ui/NativeReviewRequest.h"
#include "game/ui/RatingStar.h"
#include "game/view/Manager.h"

void RatingPopupController::OnFirstRun() {
    auto prefab = m_StarPrefab.Get();
    wag::SceneObject* parent = m_StarParent.Get();
    if (!prefab || !parent) {
        wag::Log::Error("RatingPopup: no star template or no place for the stars; no stars to pick");
        return;
    }
    for (int i = 0; i < STAR_COUNT; ++i) {
        wag::SceneObject* o = wag::Templates::Instantiate(*prefab, parent);
        auto* star = o->GetComponent<RatingStar>();
        // The loop ends at the first bad copy, since further copies of the same template would
        // lack the component too.
        if (!star) {
            wag::Log::Error("RatingPopup: the star template " + m_StarPrefab.Path() + " has no RatingStar");
            GetEngine().Destroy(o);
            return;
        }
        star->Setup(i);
        o->SetName("Star " + std::to_string(i + 1));
        // Centres the row on x = 0: five stars 100 apart land at -200, -100, 0, 100 and 200.
        if (auto* rt = o->GetComponent<wag::RectTransform>())
            rt->m_AnchoredPosition.x = (float(i) - float(STAR_COUNT - 1) * 0.5f) * m_StarSpacing;
        m_Stars.emplace_back(star);
    }
}

void RatingPopupController::OnStarToggleTap(int index) {
    if (m_Rated) return;
    m_Rated = true;
    // A zero-based index, not a count: the third star stores 2, so the test for the store page
    // below first passes at the fourth star.
    m_TotalStar = index;
    for (size_t i = 0; i < m_Stars.size(); ++i) {
        RatingStar* star = m_Stars[i].Get();
        if (!star) continue;
        wag::Toggle* toggle = star->Switch();
        // Stars before the picked one are switched on silently, or each would report itself as a
        // pick.
        if (toggle && int(i) < index) toggle->SetIsOnWithoutNotify(true);
        if (toggle) toggle->SetInteractable(false);
        if (int(i) <= index) star->LightUp(float(i) * LIGHT_STAGGER);
    }
    if (auto* o = m_Tutorial.Get()) o->SetActive(false);
    if (auto* o = m_RateButton.Get()) o->SetActive(false);
    if (auto* o = m_Thanks.Get()) o->SetActive(true);
    // Four or five stars: worth asking for a review on the store page.
    if (m_TotalStar > 2) NativeReviewRequest::RequestReview(Const::APP_URL);
    StartRoutine(CoClose());
}

wag::Routine RatingPopupController::CoClose() {
    // Stored before the wait, so the rating is kept even if the game is closed while the thanks
    // are showing.
    wag::Store::SetInt(NativeReviewRequest::REVIEWED_KEY, 1);
    wag::Store::Save();
    co_await wag::WaitSeconds{CLOSE_DELAY};
    Lumo::View::Manager::Close();
}

void RatingPopupController::OnRatingButtonTap() {
    if (m_Rated || m_TotalStar != 0) return;
    wag::SceneObject* hint = m_Tutorial.Get();
    if (!hint) return;
    hint->SetActive(true);
    // A nudge, so a second tap is noticed too.
    wag::Tweens::Kill(*hint);
    // A punch killed halfway leaves the hint at an odd scale, and the next one would start from
    // there.
    hint->GetTransform().SetLocalScale(glm::vec3(1));
    wag::Tweens::PunchScale(hint->GetTransform(), glm::vec3(0.12f, 0.12f, 0), 0.3f, 6, 0.6f);
}

void RatingPopupController::OnKeyBack() {
    if (!m_Rated) Controller::OnKeyBack();
}
