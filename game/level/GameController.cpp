/*
 * Runs one level from opening to outcome. OnActive stores the level data, then SetupLevel finds or
 * builds the Level and checks its tools, SetupUI makes an icon per tool, and StartGame brings in
 * the first tool. Each report through OnCompleteTask sends the current tool out and starts
 * delayComplete, which advances the slider and either leads on to the next icon or schedules
 * CompleteGame. Two lists share the name m_lstTask: the Level's holds tool templates and shrinks
 * as UseTool takes them, while the controller's holds the icons and keeps its length, so icon
 * indexes stay valid throughout.
 */
#include "game/level/GameController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTweens.h"
#include "game/app/SceneData.h"
#include "game/app/Static.h"
#include "game/data/SpecialLevels.h"
#include "game/data/User.h"
#include "game/level/Done.h"
#include "game/level/Level.h"
#include "game/level/Task.h"
#include "game/level/TaskController.h"
#include "game/services/ads/DebugSettingsController.h"
#include "game/services/analytics/FacebookManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/Localizes.h"
#include "game/view/Manager.h"

#include <algorithm>

namespace {
// A function-local static is built on first use, so the reference does not depend on the
// initialisation order of other globals.
wag::Ref<GameController>& TheInstance() {
    static wag::Ref<GameController> instance;
    return instance;
}

// Replaces only the first "{0}": "DAY {0}" with 7 gives "DAY 7". A pattern without the placeholder
// comes back unchanged.
std::string Format(const char* pattern, int value) {
    std::string text = pattern;
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(value));
    return text;
}
} // namespace

GameController* GameController::instance() {
    return TheInstance().Get();
}

void GameController::OnCreate() {
    // A newly opened level scene takes over from any earlier one.
    TheInstance() = this;
}

Level* GameController::level() const {
    return m_Level.Get();
}

// The pointer form of any_cast yields null for an empty or differently typed value instead of
// throwing, so opening the scene without LevelData falls through to a default normal level.
void GameController::OnActive(const std::any& data) {
    Controller::OnActive(data);
    if (const auto* given = std::any_cast<LevelData>(&data)) {
        m_Data = *given;
        wag::Log::Message("Game: level " + std::to_string(m_Data.levelId) +
                          (m_Data.levelType == LevelType::SPECIAL ? " (special)" : ""));
    } else {
        m_Data = LevelData(LevelType::NORMAL);
        wag::Log::Message("Game: opened without a level");
    }
    SetupDebugUI();
    SetupDebugBackground();
    // The order matters: SetupUI counts the entries of the Level's tool list, and StartGame
    // removes the first of them through UseTool. Swapped round, the bar would be one icon short.
    if (SetupLevel()) {
        SetupUI();
        StartGame();
    } else {
        GiveUp();
    }
    if (AudioManager* audio = AudioManager::instance()) audio->PlayBgm("BGM", 1.0f);
}

// Hides through alpha and not by deactivating, so the container and its children stay active while
// invisible.
void GameController::SetupDebugUI() {
    if (auto* group = m_UIContainer.Get()) group->SetAlpha(DebugSettingsController::hideUI ? 0.0f : 1.0f);
}

void GameController::SetupDebugBackground() {
    const bool hide = DebugSettingsController::hideBackground;
    if (auto* background = m_Background.Get()) background->SetActive(!hide);
    // With the background object off, the clear colour is what shows behind the level: pure green
    // when hidden, black otherwise.
    if (wag::Camera* camera = Camera())
        camera->m_ClearColor = hide ? wag::Color{0, 1, 0, 1} : wag::Color{0, 0, 0, 1};
}

// A Level already placed in the scene wins over the template named by m_Data, and in that case the
// title keeps its text. Otherwise the template is instantiated and must carry a Level on its root.
// False means OnActive calls GiveUp and neither the task bar nor the first tool is set up.
bool GameController::SetupLevel() {
    if (auto* placed = GetEngine().FindObjectOfType<Level>()) {
        m_Level = placed;
    } else {
        const bool special = m_Data.levelType == LevelType::SPECIAL;
        Static::Prefab prefab = special ? Static::GetSpecialLevelPrefab(m_Data.levelId)
                                        : Static::GetNormalLevelPrefab(m_Data.levelId);
        if (!prefab) return false; // the loader named the level
        wag::SceneObject* root = wag::Templates::Instantiate(*prefab);
        m_Level = root ? root->GetComponent<Level>() : nullptr;
        if (!m_Level) {
            wag::Log::Error(prefab->Path() + ": a level template needs a Level on its root");
            return false;
        }
        if (auto* title = m_Title.Get()) {
            if (special)
                title->SetText(Localizes::GetString(
                    SpecialLevels::data().Get(m_Data.levelId, "SpecialLevel").level_title));
            else
                title->SetText(Format(LEVEL_FORMAT, User::data().current_normal_level));
        }
    }
    Level& lvl = *m_Level;
    if (auto* t = table.Get()) t->SetActive(lvl.GameTable());
    // Setup appends to m_lstTask, so it runs once, and before the checks below, which must also
    // see the tools it adds. A second call would list the slot tools twice.
    lvl.Setup();

    // Every tool must load before the level starts: a gap in the list would leave the player with
    // a task bar that can never finish.
    if (lvl.m_lstTask.empty()) {
        wag::Log::Error("Level " + std::to_string(m_Data.levelId) + " has no tools");
        return false;
    }
    for (const auto& entry : lvl.m_lstTask) {
        auto tmpl = entry.Get();
        if (!tmpl || !TaskController::IsToolTemplate(*tmpl)) {
            wag::Log::Error(
                "Level " + std::to_string(m_Data.levelId) + ": tool " +
                (entry.Empty() ? std::string("missing") : "\"" + entry.Path() + "\" is not a tool"));
            return false;
        }
    }
    return true;
}

void GameController::GiveUp() {
    wag::Log::Error("Game: level " + std::to_string(m_Data.levelId) + " cannot be played, back home");
    Static::Home();
}

// Needs the full tool list, so it must run before the first UseTool. Icon k stands for tool k, and
// its sprite is read from the tool's template without instantiating the tool.
void GameController::SetupUI() {
    Level* lvl = level();
    if (!lvl || !taskUIPrefabs) return;
    auto iconTemplate = taskUIPrefabs.Get();
    if (!iconTemplate) return;
    const int n = int(lvl->m_lstTask.size());

    // The bar has no layout of its own: icons spread evenly over it, and the progress bar spans
    // from the first icon's centre to the last one's, so 0 and 1 sit under them.
    float spacing = 0;
    if (auto* bar = taskUITransfrom ? taskUITransfrom->GetComponent<wag::RectTransform>() : nullptr)
        spacing = n > 0 ? bar->Size().x / float(n) : 0;
    for (int k = 0; k < n; ++k) {
        wag::SceneObject* icon = wag::Templates::Instantiate(*iconTemplate, taskUITransfrom.Get());
        if (!icon) continue;
        icon->SetName("Task" + std::to_string(k + 1));
        if (auto* image = icon->GetComponent<wag::UiImage>())
            if (auto tmpl = lvl->m_lstTask[size_t(k)].Get()) image->SetSprite(TaskController::IconOf(*tmpl));
        // Centres the row on the bar. With a width of 500 and 5 tools the spacing is 100, so the
        // icons sit at -200, -100, 0, 100 and 200. The slider below then gets 4 * 100 = 400, the
        // distance between the outer centres. A single tool sits at 0.
        if (auto* rect = icon->GetComponent<wag::RectTransform>(); rect && spacing > 0)
            rect->m_AnchoredPosition.x = (float(k) - float(n - 1) / 2) * spacing;
        m_lstTask.emplace_back(icon->GetComponent<Task>());
    }
    if (auto* s = slider.Get())
        if (auto* rect = s->GetComponent<wag::RectTransform>(); rect && spacing > 0)
            rect->m_SizeDelta.x = float(std::max(0, n - 1)) * spacing;
    // The first tool comes in at once, so its icon is the current one from the start; later icons
    // light up as each check mark lands.
    if (!m_lstTask.empty())
        if (Task* first = m_lstTask.front().Get()) _enableCurrent(first->img_Current.Get());
}

void GameController::StartGame() {
    if (wag::SceneObject* ui = m_UI.Get()) {
        ui->SetActive(true);
        if (auto* group = ui->GetComponent<wag::CanvasGroup>())
            wag::Tweens::Alpha(*group, 1.0f, UI_FADE_TIME);
    }
    SetupTool();
}

// Does one of two things. With no tool in hand it brings the next one in; with one in hand it only
// sends that one out and drops the reference, leaving the entry of the next to a later UseTool
// call.
void GameController::SetupTool() {
    if (!tool) {
        UseTool();
        return;
    }
    tool->NonuseTool(TOOL_OUT_POS, TOOL_OUT_TIME);
    tool.Reset();
}

// Takes the next template off the Level's list and instantiates it. This is the only place that
// clears m_completing, so a new completion is accepted from here on. An empty list leaves
// everything else as it is.
void GameController::UseTool() {
    m_completing = false;
    Level* lvl = level();
    if (!lvl || lvl->m_lstTask.empty()) return;
    // The template is fetched before the erase, which removes the entry it comes from. The entry
    // is used up even if it yields no template.
    auto tmpl = lvl->m_lstTask.front().Get();
    lvl->m_lstTask.erase(lvl->m_lstTask.begin());
    if (!tmpl) return;
    // The tool keeps the place its template gives it in the world.
    wag::SceneObject* obj = wag::Templates::Instantiate(*tmpl, transformTool.Get(), true);
    tool = obj ? obj->GetComponent<TaskController>() : nullptr;
    if (TaskController* t = tool.Get()) t->UseTool(TOOL_IN_POS, TOOL_IN_TIME);
}

void GameController::OnCompleteTask() {
    // One completion at a time: until the next tool is in, a second report (a tool that asks twice,
    // or two callers) would finish the next icon and bring its tool in early.
    if (m_completing) return;
    // The first icon not yet marked finished belongs to the current task. With three icons and
    // only the first finished, i becomes 1. If none is left, the report is ignored.
    int i = -1;
    for (int k = 0; k < int(m_lstTask.size()); ++k)
        if (Task* task = m_lstTask[size_t(k)].Get(); task && !task->_finnised) {
            i = k;
            break;
        }
    if (i < 0) return;
    SetupTool();
    // Set after SetupTool, because with no tool in hand SetupTool goes through UseTool, which
    // would clear the flag again.
    m_completing = true;
    if (auto* effect = effectComplete.Get()) effect->Play();
    StartRoutine(delayComplete(i));
}

// Second half of a completion, run CHECK_DELAY seconds after the report. i is the index of the
// icon being finished. References are resolved after the wait, so objects that went away in the
// meantime are seen as gone.
wag::Routine GameController::delayComplete(int i) {
    co_await wag::WaitSeconds{CHECK_DELAY};
    const int n = int(m_lstTask.size());
    if (wag::Slider* s = slider.Get()) {
        // Icon i lies at i / (n - 1) of the slider: with 5 icons, i = 2 gives 0.25 * 2 = 0.5 and i
        // = 4 gives 1. A single icon would divide by zero, so it goes straight to 1.
        const float value = n > 1 ? (1.0f / float(n - 1)) * float(i) : 1.0f;
        wag::Tweens::Value(*s, value, SLIDER_TIME);
    }
    Task* icon = m_lstTask[size_t(i)].Get();
    auto mark = done.Get();
    wag::SceneObject* markObject = mark ? wag::Templates::Instantiate(*mark, doneTransform.Get()) : nullptr;
    Done* check = markObject ? markObject->GetComponent<Done>() : nullptr;
    if (i < n - 1) {
        Task* next = m_lstTask[size_t(i) + 1].Get();
        wag::SceneObject* nextStage = next ? next->img_Current.Get() : nullptr;
        if (check)
            check->Setup(
                icon, [this](wag::SceneObject* obj) { _enableCurrent(obj); }, nextStage);
        else {
            // Without a check mark the next tool still has to come.
            if (icon) icon->Setup(false);
            _enableCurrent(nextStage);
            UseTool();
        }
    } else {
        // After the last task there is no tool to bring in, so the hint goes away and the check
        // mark gets an empty callback and no next stage.
        if (wag::SceneObject* bubble = m_tutorial.Get()) bubble->SetActive(false);
        if (check) check->Setup(icon, {}, nullptr);
        // The method is passed by name, and LevelTypes.cpp registers an operation under the same
        // string, so keep the two equal when renaming. The call comes 0.5 + 1.5 = 2 seconds after
        // the last report.
        Invoke("CompleteGame", COMPLETE_DELAY);
    }
    if (icon) icon->Setup(true);
}

// Logs the event that fits the level type, with the level number taken from the user data and not
// from m_Data, then opens the home scene. m_Data travels along with COMPLETED, so that scene
// learns which level ended and how.
void GameController::CompleteGame() {
    const UserData& user = User::data();
    if (m_Data.levelType == LevelType::SPECIAL)
        FacebookManager::LogGameEvent(FacebookManager::SPECIAL_LEVEL, FacebookManager::LEVEL,
                                      user.current_special_level);
    else
        FacebookManager::LogAchievedLevelEvent(user.current_normal_level, 1);
    Lumo::View::Manager::Load("Home", HomeSceneData(m_Data, SceneType::COMPLETED));
}

// Accepts null, which delayComplete passes when the next icon is gone. It only switches the given
// object on and leaves the previous icon's marker alone.
void GameController::_enableCurrent(wag::SceneObject* obj) {
    if (obj) obj->SetActive(true);
}

void GameController::SetTutorial(const std::string& text) {
    wag::SceneObject* bubble = m_tutorial.Get();
    if (!bubble) return;
    // A pop still running from an earlier hint would go on writing the scale, so it is stopped
    // first. The scale drops to 0 before the bubble is activated, so it never shows at its old
    // size.
    wag::Tweens::Kill(*bubble);
    bubble->GetTransform().SetLocalScale(glm::vec3(0));
    bubble->SetActive(true);
    wag::Tweens::Scale(bubble->GetTransform(), 1.0f, 0.5f).SetEase(wag::Ease::OutBack);
    if (auto* label = bubble->GetComponentInChildren<wag::UiText>(true)) label->SetText(text);
}

// Pops the picture from scale 0.5 to 0.7 with a random tilt while fading it in, then shrinks and
// fades it out: 0.3 seconds in and 0.2 out. With three sprites, i may be 0 to 2; other values are
// logged and change nothing.
void GameController::ShowOuch(int i) {
    wag::UiImage* image = m_OuchImage.Get();
    if (!image) return;
    if (i < 0 || i >= int(sprites.size())) {
        wag::Log::Error("Game: no ouch picture " + std::to_string(i));
        return;
    }
    image->SetSprite(sprites[size_t(i)]);
    image->SetNativeSize();
    wag::Transform& t = image->GetTransform();
    // Stops the tweens of a previous picture before scale and rotation are reset, so that a quick
    // second call starts from the same pose.
    wag::Tweens::Kill(image->Object());
    t.SetLocalScale(glm::vec3(0.5f));
    t.SetLocalEulerAngles(glm::vec3(0));
    wag::Tweens::Scale(t, 0.7f, OUCH_ANIM_TIME).SetEase(wag::Ease::OutBounce);
    const float angle = float(wag::Random::RangeInt(-20, 20));
    wag::Tweens::RotateLocal(t, glm::vec3(0, 0, angle), OUCH_ANIM_TIME).SetEase(wag::Ease::Linear);
    // The callbacks hold a reference and test it at each use, since the image can go away while
    // the fade is still running.
    wag::Ref<wag::UiImage> img(image);
    auto getter = [img] { return img ? img->GetColor() : wag::Color{}; };
    auto setter = [img](wag::Color c) {
        if (img) img->SetColor(c);
    };
    wag::Tweens::Alpha(getter, setter, 1.0f, OUCH_ANIM_TIME, image).OnComplete(image, [img, getter, setter] {
        if (!img) return;
        wag::Tweens::Scale(img->GetTransform(), 0.0f, 0.2f).SetEase(wag::Ease::Linear);
        wag::Tweens::Alpha(getter, setter, 0.0f, 0.15f, img.Get());
    });
}

void GameController::OnHomeButtonTap() {
    Static::Home();
}
