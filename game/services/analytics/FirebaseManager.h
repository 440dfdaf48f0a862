#pragma once
// Kept in the services template so a real binding has its place; it sends nothing and nothing reads
// `ready`. One live manager survives scene loads, like its two neighbours.
#include "engine/core/Component.h"

class FirebaseManager : public wag::Component {
public:
    bool ready = false;

    static FirebaseManager* instance();
    static void Register();

protected:
    void OnCreate() override;
};
