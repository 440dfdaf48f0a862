/*
 * Keeps the first FirebaseManager created as the live instance across scene loads, through
 * KeepFirst, and registers the type by name.
 */
#include "game/services/analytics/FirebaseManager.h"

#include "engine/core/TypeRegistry.h"
#include "game/services/analytics/KeepFirst.h"

namespace {
wag::Ref<FirebaseManager> g_instance;
}

FirebaseManager* FirebaseManager::instance() {
    return g_instance.Get();
}

void FirebaseManager::OnCreate() {
    Analytics::KeepFirst(g_instance, *this);
}

void FirebaseManager::Register() {
    wag::TypeRegistry::Register<FirebaseManager>("FirebaseManager");
}
