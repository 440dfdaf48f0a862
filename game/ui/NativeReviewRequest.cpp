#include "game/ui/NativeReviewRequest.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/store/Store.h"

void NativeReviewRequest::RequestReview(const std::string& url) {
    wag::Store::SetInt(REVIEWED_KEY, 1);
    wag::Store::Save();
    // The platform has logged why; the player has rated all the same.
    if (!wag::Platform::OpenUrl(url)) wag::Log::Message("Review: the store page did not open");
}
