#pragma once
// Sends the player to the app's store page to leave a review.
#include <string>

class NativeReviewRequest {
public:
    // 1 once the player has rated; the rating popup is never raised again.
    static constexpr const char* REVIEWED_KEY = "REVIEWED";

    // Marks the player as having rated (stored at once), then hands the page to the system. Whether
    // it opens is not waited on: a refusal is logged and the game goes on.
    static void RequestReview(const std::string& url);
};
