#include "game/app/GameTypes.h"

#include "game/app/AppTypes.h"
#include "game/home/HomeTypes.h"
#include "game/level/LevelTypes.h"
#include "game/services/ServicesTypes.h"
#include "game/tools/ToolsTypes.h"
#include "game/ui/UiGameTypes.h"
#include "game/view/ViewTypes.h"

void RegisterGameTypes() {
    // Bases are found when a template reads a field, so the order here is free.
    RegisterViewTypes();
    RegisterAppTypes();
    RegisterHomeTypes();
    RegisterLevelTypes();
    RegisterServicesTypes();
    RegisterToolsTypes();
    RegisterUiGameTypes();
}
