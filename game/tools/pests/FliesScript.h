#pragma once
// Sits on an insect's flight path. When the path's tween lands, its completion calls the operation
// for the insect's kind: the insect is then tagged as landed and plays its idle clip, so the
// newspaper can swat it.
#include "engine/core/Component.h"

#include <string_view>

class FliesScript : public wag::Component {
public:
    // The insect lands and counts toward the task; the newspaper does not wait for one that does not.
    bool willLand = true;
    wag::Ref<wag::SceneObject> insect;

    static constexpr const char* LANDED_TAG = "Fly";
    static constexpr const char* DIRT_TAG = "Dirt";

    bool WillLand() const { return willLand; }

    void OnFlyComplete() { Land("FlyStanding"); }
    void OnCockRoachComplete() { Land("Gian binh thuong"); }
    void OnAntComplete() { Land("Con kien Idle"); }
    void OnMosquitoComplete() { Land("Idle"); }

protected:
    void OnCreate() override;

private:
    void Land(std::string_view clip);
};
