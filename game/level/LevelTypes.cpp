/*
 * Tells the type registry about the components of the level scene: a name for each type, plus the
 * fields and operations that can be reached by name. The strings are independent of the C++
 * identifiers, so changing one changes what data and callers must say, even though the code still
 * compiles. Several class headers only forward-declare the engine types behind their references,
 * and the includes here bring in the full definitions.
 */
#include "game/level/LevelTypes.h"

#include "engine/anim/StateMachine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/DragMover.h"
#include "engine/paint/ChannelCounterComponent.h"
#include "engine/paint/LineHitterComponent.h"
#include "engine/paint/PaintSphereComponent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/level/CameraController.h"
#include "game/level/Done.h"
#include "game/level/EndHurtAnim.h"
#include "game/level/GameController.h"
#include "game/level/GamePartManager.h"
#include "game/level/HandScript.h"
#include "game/level/Level.h"
#include "game/level/LevelExtend.h"
#include "game/level/LimitScript.h"
#include "game/level/PercentageScript.h"
#include "game/level/SingleTaskController.h"
#include "game/level/Task.h"
#include "game/level/TaskController.h"
#include "game/level/TaskManager.h"
#include "game/level/ToolType.h"

void RegisterLevelTypes() {
    using wag::TypeRegistry::Register;
    using wag::TypeRegistry::RegisterBase;
    // LevelExtend's toolList holds ToolType values, so their names are registered ahead of the
    // types.
    RegisterToolTypeNames();

    // Lists what the scene supplies. The icon list, m_Level, m_Data and tool are left out because
    // the controller fills them itself while it runs.
    Register<GameController>("GameController")
        .Base<Lumo::View::Controller>()
        .Field("m_UI", &GameController::m_UI)
        .Field("m_Title", &GameController::m_Title)
        .Field("done", &GameController::done)
        .Field("doneTransform", &GameController::doneTransform)
        .Field("slider", &GameController::slider)
        .Field("effectComplete", &GameController::effectComplete)
        .Field("m_OuchImage", &GameController::m_OuchImage)
        .Field("m_Background", &GameController::m_Background)
        .Field("m_UIContainer", &GameController::m_UIContainer)
        .Field("Done_Sprite", &GameController::Done_Sprite)
        .Field("dirLight", &GameController::dirLight)
        .Field("spotLight", &GameController::spotLight)
        .Field("Environment", &GameController::Environment)
        .Field("table", &GameController::table)
        .Field("taskUIPrefabs", &GameController::taskUIPrefabs)
        .Field("taskUITransfrom", &GameController::taskUITransfrom)
        .Field("transformTool", &GameController::transformTool)
        .Field("m_tutorial", &GameController::m_tutorial)
        .Field("sprites", &GameController::sprites)
        .Operation("CompleteGame", &GameController::CompleteGame)
        .Operation("OnHomeButtonTap", &GameController::OnHomeButtonTap);

    Register<Task>("Task").Field("img_Current", &Task::img_Current);
    Register<Done>("Done").Field("speed", &Done::speed);
    Register<TaskManager>("TaskManager");
    Register<SingleTaskController>("SingleTaskController");

    // m_PaintSphere is not a field here, since Level looks it up in the scene on its first run.
    // Tools listed in m_lstTask come before those that Setup appends from LevelExtend.
    Register<Level>("Level")
        .Field("m_id", &Level::m_id)
        .Field("m_lstTask", &Level::m_lstTask)
        .Field("m_PaintColor", &Level::m_PaintColor)
        .Field("m_PawPad", &Level::m_PawPad)
        .Field("SpecialLevel", &Level::SpecialLevel)
        .Field("m_GameTable", &Level::m_GameTable);
    // The two lists are matched by index, so inserting a slot in the middle means inserting a
    // version at the same place.
    Register<LevelExtend>("LevelExtend")
        .Field("toolList", &LevelExtend::toolList)
        .Field("toolVersions", &LevelExtend::toolVersions);

    // Every tool takes these with .Base<TaskController>().
    RegisterBase<TaskController>()
        .Field("m_image", &TaskController::m_image)
        .Field("isKeep", &TaskController::isKeep);

    // The bounds are the two corners of a world-space box and start at -1 and 1 on each axis.
    Register<LimitScript>("LimitScript")
        .Field("minX", &LimitScript::minX)
        .Field("maxX", &LimitScript::maxX)
        .Field("minY", &LimitScript::minY)
        .Field("maxY", &LimitScript::maxY)
        .Field("minZ", &LimitScript::minZ)
        .Field("maxZ", &LimitScript::maxZ);
    // Leaving m_Counters empty measures every counter in the scene.
    Register<PercentageScript>("PercentageScript")
        .Field("m_Channel", &PercentageScript::m_Channel)
        .Field("m_Counters", &PercentageScript::m_Counters);
    // The painting components and the drag mover are found on first run, so only the line's ends
    // and the starting colour are registered. PickUp later replaces that colour.
    Register<HandScript>("HandScript")
        .Field("PointA", &HandScript::PointA)
        .Field("PointB", &HandScript::PointB)
        .Field("paintColor", &HandScript::paintColor);
    Register<CameraController>("CameraController");
    Register<EndHurtAnim>("EndHurtAnim")
        .Field("anim", &EndHurtAnim::anim)
        .Operation("Check", &EndHurtAnim::Check);
    // current_task is a plain struct, read through the FieldCodec declared in GamePart.h. The
    // operations take no arguments and act on whatever current_task holds at that moment.
    Register<GamePartManager>("GamePartManager")
        .Field("current_task", &GamePartManager::current_task)
        .Operation("startTask", &GamePartManager::startTask)
        .Operation("endTask", &GamePartManager::endTask);
}
