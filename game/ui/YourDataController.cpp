/*
 * Shows the recorded events newest first, a page at a time, and erases them after a confirmed
 * question. Refresh reloads m_Events and is used on opening, on regaining focus and after erasing.
 * It ends in ShowPage, which the page buttons call directly, without reading the record again.
 * They move m_Page by one unchecked and rely on ShowPage to bring it back into range.
 */
#include "game/ui/YourDataController.h"

#include "engine/ui/UiText.h"
#include "game/services/analytics/AnalyticsEventLog.h"
#include "game/ui/Localizes.h"
#include "game/ui/PopupAnimation.h"
#include "game/ui/PopupData.h"
#include "game/view/Manager.h"

#include <algorithm>

namespace {
// Strings come out without quotes and whole numbers without decimals; what is neither text nor
// number, such as true or a list, is printed as JSON.
std::string ValueText(const wag::Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    if (v.is_number()) {
        // to_string gives six decimals, and the trailing zeros are cut: 2.5 goes from 2.500000
        // back to 2.5, and 3.0 becomes "3." and then 3. A value as small as 0.0000001 shows as 0.
        std::string text = std::to_string(v.get<double>());
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.') text.pop_back();
        return text;
    }
    return v.dump();
}

// Rich-text tags in recorded values are shown as typed, not applied.
std::string Plain(std::string text) {
    // Angle brackets are swapped for round ones, so a bold tag inside a name reads (b).
    for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1))
        text[at] = '(';
    for (size_t at = text.find('>'); at != std::string::npos; at = text.find('>', at + 1))
        text[at] = ')';
    return text;
}

// Fills the first occurrence of the mark only; a text without it comes back unchanged.
std::string Replace(std::string text, const std::string& mark, const std::string& value) {
    if (auto at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), value);
    return text;
}
} // namespace

// A missing name shows as a question mark and a missing time as nothing. An event level_end with
// the parameter level 3 and the value 1.5 gives the bold name, then a line with the time followed
// by "· level 3 · = 1.5".
std::string YourDataController::Describe(const wag::Json& event) {
    std::string time = event.value("time", "");
    if (auto t = time.find('T'); t != std::string::npos) time[t] = ' ';
    std::string line = "<b>" + Plain(event.value("name", "?")) + "</b>\n" + Plain(time);
    if (auto params = event.find("params"); params != event.end() && params->is_object())
        for (const auto& [key, value] : params->items())
            line += " · " + Plain(key) + " " + Plain(ValueText(value));
    if (auto value = event.find("value"); value != event.end() && !value->is_null())
        line += " · = " + ValueText(*value);
    return line;
}

void YourDataController::OnActive(const std::any& /*data*/) {
    HideUntilShown(*this);
    Refresh();
}

void YourDataController::Refresh() {
    m_Events = AnalyticsEventLog::Read(AnalyticsEventLog::File());
    std::reverse(m_Events.begin(), m_Events.end());
    ShowPage();
}

void YourDataController::ShowPage() {
    const int count = int(m_Events.size());
    // Rounds up, so 12 events make 3 pages. No events still make one page, which keeps the upper
    // bound of the clamp from falling below 0.
    const int pages = std::max(1, (count + PAGE_SIZE - 1) / PAGE_SIZE);
    // Also covers a record that shrank: with 7 events left, page index 2 drops to 1.
    m_Page = std::clamp(m_Page, 0, pages - 1);
    const int from = m_Page * PAGE_SIZE;
    const int to = std::min(count, from + PAGE_SIZE);
    std::string list;
    for (int i = from; i < to; ++i)
        list += (i > from ? "\n\n" : "") + Describe(m_Events[size_t(i)]);
    if (auto* label = m_List.Get()) label->SetText(count ? list : Localizes::GetString("YOUR_DATA_EMPTY"));
    if (auto* label = m_Summary.Get()) {
        std::string text = Localizes::GetString("YOUR_DATA_PAGE");
        // The summary counts from 1: the last page of 12 events covers indexes 10 and 11 and gets
        // 11, 12 and 12. An empty record gets zeros.
        text = Replace(text, "{0}", std::to_string(count ? from + 1 : 0));
        text = Replace(text, "{1}", std::to_string(to));
        text = Replace(text, "{2}", std::to_string(count));
        label->SetText(text);
    }
    if (auto* b = m_NewerButton.Get()) b->SetActive(m_Page > 0);
    if (auto* b = m_OlderButton.Get()) b->SetActive(m_Page < pages - 1);
    if (auto* b = m_EraseButton.Get()) b->SetActive(count > 0);
}

void YourDataController::OnOlderButtonTap() {
    ++m_Page;
    ShowPage();
}

void YourDataController::OnNewerButtonTap() {
    --m_Page;
    ShowPage();
}

void YourDataController::OnEraseButtonTap() {
    if (m_Closing || m_Events.empty()) return;
    // The answer comes later, when this screen may be gone, so the callback tests the reference
    // before erasing.
    wag::Ref<YourDataController> self(this);
    Lumo::View::Manager::Add(
        "Popup", PopupData(Localizes::GetString("YOUR_DATA_ERASE_ASK"), PopupType::YES_NO, [self] {
            if (self) self->Erase();
        }));
}

void YourDataController::Erase() {
    AnalyticsEventLog::Shared().Erase();
    m_Page = 0;
    Refresh();
}

void YourDataController::OnCloseButtonTap() {
    if (m_Closing) return;
    m_Closing = true;
    Lumo::View::Manager::Close();
}
