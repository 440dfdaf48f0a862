#pragma once
// A rich-text label set from its key each time it is enabled, or on Refresh; with hasParam the text
// is a pattern whose "{0}" shows param.
#include "engine/core/Component.h"
#include "engine/ui/UiText.h"

#include <string>

class LocalizedTMproText : public wag::Component {
public:
    std::string id;
    bool hasParam = false;
    int param = 0;
    wag::Ref<wag::UiText> m_Text; // empty: the label on this object

    void Refresh();

protected:
    void OnEnable() override { Refresh(); }
};
