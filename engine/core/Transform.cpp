/*
 * Keeps position, rotation and scale relative to the parent and derives world values from them on
 * demand. Setters change local values and call MarkDirty, which reaches down through the children;
 * LocalToWorld rebuilds a dirty matrix when it is next asked for. World setters convert into the
 * parent's space and go through the local ones. A transform without a parent is listed in its
 * scene's roots, so sibling order works alike for roots and children. Destroyed objects can still
 * be in those lists, and lookups and sibling counts skip them.
 */
#include "engine/core/Transform.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace wag {
namespace {
// Brings each angle into [0, 360): -90 becomes 270. Values within 0.0005 of a full turn become 0,
// so a tiny negative such as -0.0001 reads 0 and not 359.9999.
glm::vec3 Wrap360(glm::vec3 e) {
    for (int i = 0; i < 3; ++i) {
        e[i] = std::fmod(e[i], 360.0f);
        if (e[i] < 0) e[i] += 360.0f;
        if (e[i] >= 359.9995f) e[i] = 0;
    }
    return e;
}
// Euler angles are applied Z, then X, then Y (yaw last), the usual order for a camera or a model.
glm::quat FromEuler(const glm::vec3& deg) {
    glm::vec3 r = glm::radians(deg);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}
glm::vec3 ToEuler(const glm::quat& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m = Ry * Rx * Rz; read back x from the m[2][1] term.
    float sx = -m[2][1];
    // Rounding can push the sine just past 1, where asin gives NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down, yaw and roll turn about the same axis, so the whole turn
        // goes to y: at x = 90, y = 50 and z = 20 read back as (90, 30, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return Wrap360(glm::degrees(glm::vec3(x, y, z)));
}
} // namespace

glm::vec3 Transform::LocalEulerAngles() const {
    return ToEuler(m_localRotation);
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    m_localPosition = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& q) {
    m_localRotation = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(FromEuler(degrees));
}
void Transform::SetLocalScale(const glm::vec3& s) {
    m_localScale = s;
    MarkDirty();
}

const glm::mat4& Transform::LocalToWorld() const {
    if (m_dirty) {
        glm::mat4 local = glm::translate(glm::mat4(1), m_localPosition) * glm::mat4_cast(m_localRotation) *
                          glm::scale(glm::mat4(1), m_localScale);
        // Asking the parent first rebuilds dirty ancestors on the way.
        m_world = m_parent ? m_parent->LocalToWorld() * local : local;
        m_dirty = false;
    }
    return m_world;
}

glm::vec3 Transform::Position() const {
    return glm::vec3(LocalToWorld()[3]);
}
glm::quat Transform::Rotation() const {
    // Multiplied up the chain instead of read from the matrix, which also contains scale.
    return m_parent ? glm::normalize(m_parent->Rotation() * m_localRotation) : m_localRotation;
}
glm::vec3 Transform::EulerAngles() const {
    return ToEuler(Rotation());
}
glm::vec3 Transform::LossyScale() const {
    // A per-axis product; the shear of a rotated child under an uneven parent scale isn't
    // represented.
    return m_parent ? m_parent->LossyScale() * m_localScale : m_localScale;
}

void Transform::SetPosition(const glm::vec3& p) {
    SetLocalPosition(m_parent ? glm::vec3(m_parent->WorldToLocal() * glm::vec4(p, 1)) : p);
}
void Transform::SetRotation(const glm::quat& q) {
    // Solves parent * local = q for local.
    SetLocalRotation(m_parent ? glm::inverse(m_parent->Rotation()) * q : q);
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(FromEuler(degrees));
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& up) {
    glm::vec3 dir = worldPoint - Position();
    // A target at the transform's own position gives no direction, so the rotation stays.
    if (glm::length(dir) < 1e-6f) return;
    // +Z looks at the point.
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), up));
}

glm::vec3 Transform::Forward() const {
    return glm::normalize(Rotation() * glm::vec3(0, 0, 1));
}
glm::vec3 Transform::Right() const {
    return glm::normalize(Rotation() * glm::vec3(1, 0, 0));
}
glm::vec3 Transform::Up() const {
    return glm::normalize(Rotation() * glm::vec3(0, 1, 0));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    return Rotation() * local;
}

void Transform::MarkDirty() {
    ++m_version;
    // A dirty leaf has nothing left to mark. A dirty transform with children still goes on, so
    // their versions rise too.
    if (m_dirty && m_children.empty()) return;
    m_dirty = true;
    for (Transform* c : m_children)
        c->MarkDirty();
}

std::vector<Transform*>* Transform::SiblingList() const {
    if (m_parent) return &m_parent->m_children;
    Scene* s = m_owner.GetScene();
    return s ? &s->m_roots : nullptr;
}

void Transform::DetachFromParent() {
    if (auto* list = SiblingList()) list->erase(std::remove(list->begin(), list->end(), this), list->end());
    m_parent = nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == &ancestor) return true;
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->m_parent)
        t = t->m_parent;
    return t;
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == m_parent) return;
    if (parent && parent->IsChildOf(*this)) return; // would make a cycle
    // The world pose has to be read while the old parent is still attached.
    const glm::vec3 pos = Position();
    const glm::quat rot = Rotation();
    const glm::vec3 scale = LossyScale();
    // Must come before m_parent changes, since SiblingList uses it to find the list to leave.
    DetachFromParent();
    m_parent = parent;
    // A child lives in its parent's scene; a new root never in a scene already unloaded.
    Scene* scene = parent ? parent->m_owner.GetScene() : m_owner.GetScene();
    if (!parent && scene && !scene->IsLoaded() && !m_owner.IsDestroyed())
        scene = &m_owner.GetEngine().SceneForNewObjects(scene);
    // The whole subtree moves to the scene, destroyed children included.
    std::vector<SceneObject*> stack{&m_owner};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->m_scene = scene;
        for (Transform* c : o->GetTransform().m_children)
            stack.push_back(&c->m_owner);
    }
    if (parent)
        parent->m_children.push_back(this);
    else if (scene)
        scene->m_roots.push_back(this);
    if (keepWorldPose) {
        m_dirty = true;
        glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1);
        // Undoes the parent scale per axis: world 6 under -2 gives 6 / 2 * -1 = -3, and -3 * -2 is
        // 6 again. The floor of 1e-6 avoids a division by zero; a zero parent axis gives a local
        // scale of 0.
        m_localScale = scale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) * glm::sign(parentScale);
        m_localRotation = parent ? glm::normalize(glm::inverse(parent->Rotation()) * rot) : rot;
        m_localPosition = parent ? glm::vec3(parent->WorldToLocal() * glm::vec4(pos, 1)) : pos;
    }
    MarkDirty();
    m_dirty = true;
}

bool Transform::Living(const Transform* t) {
    return !t->m_owner.IsDestroyed();
}

size_t Transform::ChildCount() const {
    return size_t(std::count_if(m_children.begin(), m_children.end(), Living));
}

Transform* Transform::Child(size_t i) const {
    // i counts down on living children only, since && skips the decrement for destroyed ones.
    for (Transform* c : m_children)
        if (Living(c) && i-- == 0) return c;
    return nullptr;
}

std::vector<Transform*> Transform::Children() const {
    std::vector<Transform*> out;
    out.reserve(m_children.size());
    std::copy_if(m_children.begin(), m_children.end(), std::back_inserter(out), Living);
    return out;
}

int Transform::SiblingIndex() const {
    auto* list = SiblingList();
    if (!list) return 0;
    auto it = std::find(list->begin(), list->end(), this);
    if (it == list->end()) return 0;
    return int(std::count_if(list->begin(), it, Living));
}

// The index is counted with this transform taken out: among A, B, C, moving A to 1 removes A, then
// stops at C and gives B, A, C. A negative index means first, one past the end means last.
void Transform::SetSiblingIndex(int index) {
    auto* list = SiblingList();
    if (!list) return;
    list->erase(std::remove(list->begin(), list->end(), this), list->end());
    // Before the index-th living sibling, or last.
    auto at = list->begin();
    for (int living = 0; at != list->end(); ++at)
        if (Living(*at) && living++ == std::max(index, 0)) break;
    list->insert(at, this);
}

// Follows one name per step and takes the first living child that matches, without going back to
// try a later child of the same name. "Arm/Hand" looks for Arm among the children, then for Hand
// among Arm's. An empty path or a missing name gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* c : t->m_children)
            if (!c->m_owner.IsDestroyed() && c->m_owner.Name() == name) {
                next = c;
                break;
            }
        t = next;
    }
    return const_cast<Transform*>(t == this ? nullptr : t);
}

} // namespace wag
