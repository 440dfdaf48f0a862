/*
 * Enters each fur component in the type registry under a string equal to its class name. The three
 * tool controllers also name TaskController as their base. Fields are given as a string plus a
 * member pointer: renaming a member breaks the build here, but the string beside it has to be
 * changed by hand. State worked out while running, such as m_GrassFurList or m_furDone, is left
 * out.
 */
#include "game/tools/fur/FurTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/paint/LineHitterComponent.h"
#include "engine/paint/PaintSphereComponent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "game/tools/fur/CaoLongController.h"
#include "game/tools/fur/CompController.h"
#include "game/tools/fur/GrassFur.h"
#include "game/tools/fur/HairScripts.h"
#include "game/tools/fur/LongsScripts.h"
#include "game/tools/fur/PatternTrimmerController.h"
#include "game/tools/fur/PatternTrimmerLevel.h"

void RegisterFurTypes() {
    using wag::TypeRegistry::Register;
    Register<CompController>("CompController")
        .Base<TaskController>()
        .Field("m_CameraPosition", &CompController::m_CameraPosition)
        .Field("m_CameraRotation", &CompController::m_CameraRotation)
        .Field("m_CameraFov", &CompController::m_CameraFov);
    // m_Anim and m_Controller are not entered, because the tuft looks them up itself.
    Register<GrassFur>("GrassFur").Field("m_AnimName", &GrassFur::m_AnimName);
    // m_countHair is counted at the first run, so it is no field here. CheckDone is also called
    // directly from HairScripts::Shaved().
    Register<CaoLongController>("CaoLongController")
        .Base<TaskController>()
        .Field("m_eff", &CaoLongController::m_eff)
        .Field("m_CameraPosition", &CaoLongController::m_CameraPosition)
        .Field("m_CameraRotation", &CaoLongController::m_CameraRotation)
        .Field("m_CameraFov", &CaoLongController::m_CameraFov)
        .Operation("NotifyIfDone", &CaoLongController::NotifyIfDone)
        .Operation("CheckDone", &CaoLongController::CheckDone);
    Register<HairScripts>("HairScripts").Operation("PlayEff", &HairScripts::PlayEff);
    Register<LongsScripts>("LongsScripts");
    // m_furCount is missing on purpose of this list: OnFirstRun() overwrites it with the level's
    // furCount.
    Register<PatternTrimmerController>("PatternTrimmerController")
        .Base<TaskController>()
        .Field("m_PaintSphere", &PatternTrimmerController::m_PaintSphere)
        .Field("m_eff", &PatternTrimmerController::m_eff)
        .Field("m_NotifyDone", &PatternTrimmerController::m_NotifyDone)
        .Field("m_Line", &PatternTrimmerController::m_Line)
        .Field("m_CameraPosition", &PatternTrimmerController::m_CameraPosition)
        .Field("m_CameraRotation", &PatternTrimmerController::m_CameraRotation)
        .Field("m_CameraFov", &PatternTrimmerController::m_CameraFov);
    // These strings match the names that PatternTrimmerLevel::OnCreate() quotes in its errors.
    // furColor and furCount have defaults, white and 0.5.
    Register<PatternTrimmerLevel>("PatternTrimmerLevel")
        .Field("furColor", &PatternTrimmerLevel::furColor)
        .Field("furCount", &PatternTrimmerLevel::furCount)
        .Field("patternTexture", &PatternTrimmerLevel::patternTexture)
        .Field("patternRenderer", &PatternTrimmerLevel::patternRenderer)
        .Field("patternRendererGuide", &PatternTrimmerLevel::patternRendererGuide);
}
