// The coin totals the data README quotes are the shipped tables' own.
#include "tests/data/DataTestSupport.h"

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace {

// 29800 -> "29,800"
std::string WithThousands(int n) {
    std::string digits = std::to_string(n);
    // Commas go in from the right, so the positions still to come are not shifted. For 29800 the
    // only position is 2; a number of three digits starts at 0 and gets none.
    for (int at = int(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(size_t(at), ",");
    return digits;
}

TEST(CoinTotals, TheReadmeQuotesWhatTheTablesPay) {
    const auto previousRoot = wag::Resources::Root();
    wag::Resources::SetRoot(WAGWELL_RESOURCES_DIR);
    datatest::ResetAll();
    // Reward and tip of every level up to and including that day.
    std::map<int, int> earned;
    int total = 0;
    for (int day = 1; day <= 56; ++day) {
        // A running sum, so earned[10] holds days 1 to 10 together.
        total += NormalLevels::Reward(day) + NormalLevels::Tip(day);
        earned[day] = total;
    }
    datatest::ResetAll();
    // The root is put back before the first ASSERT, which would leave the test early.
    wag::Resources::SetRoot(previousRoot);

    std::ifstream in(std::string(WAGWELL_RESOURCES_DIR) + "/Data/README.md");
    std::stringstream text;
    text << in.rdbuf();
    // Runs of white space become one space, so the sentence is found wherever its lines are
    // wrapped.
    std::string readme = std::regex_replace(text.str(), std::regex("\\s+"), " ");
    std::smatch quoted;
    ASSERT_TRUE(std::regex_search(readme, quoted,
                                  std::regex("([0-9,]+) coins by the end of day 10, ([0-9,]+) by day 30 and "
                                             "([0-9,]+) by day 56")))
        << "the sentence with the totals moved";
    EXPECT_EQ(quoted[1], WithThousands(earned[10]));
    EXPECT_EQ(quoted[2], WithThousands(earned[30]));
    EXPECT_EQ(quoted[3], WithThousands(earned[56]));
}

} // namespace
