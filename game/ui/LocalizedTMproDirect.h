#pragma once
// A rich-text label whose text, as typed in the scene, is its key: the first time it is enabled (or
// updated) the key moves from the label into localizeKey, and from then on the label shows the
// translation of that key, with "{0}" showing param when hasParam is set.
#include "engine/core/Component.h"
#include "engine/ui/UiText.h"

#include <string>

class LocalizedTMproDirect : public wag::Component {
public:
    bool hasParam = false;
    int param = 0;
    std::string localizeKey;
    wag::Ref<wag::UiText> m_Text; // empty: the label on this object

    void UpdateText();

protected:
    void OnEnable() override { UpdateText(); }

private:
    bool m_keyTaken = false;
};
