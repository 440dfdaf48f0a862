#pragma once
// Position, rotation and scale of a scene object, relative to its parent. World values are derived
// on demand and cached until this transform or an ancestor changes.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace wag {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : m_owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() const { return m_owner; }

    // Local pose.
    const glm::vec3& LocalPosition() const { return m_localPosition; }
    const glm::quat& LocalRotation() const { return m_localRotation; }
    const glm::vec3& LocalScale() const { return m_localScale; }
    glm::vec3 LocalEulerAngles() const; // degrees
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& q);
    void SetLocalEulerAngles(const glm::vec3& degrees);
    void SetLocalScale(const glm::vec3& s);

    // World pose.
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 EulerAngles() const; // degrees, each in [0, 360)
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);
    void SetEulerAngles(const glm::vec3& degrees);
    void Translate(const glm::vec3& worldDelta) { SetPosition(Position() + worldDelta); }
    void LookAt(const glm::vec3& worldPoint, const glm::vec3& up = {0, 1, 0});

    glm::vec3 Forward() const; // +Z
    glm::vec3 Right() const;   // +X
    glm::vec3 Up() const;      // +Y

    const glm::mat4& LocalToWorld() const;
    glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;

    // Hierarchy.
    Transform* Parent() const { return m_parent; }
    // keepWorldPose: the object stays where it is on screen; otherwise its local values are kept.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    // Children, counted and indexed without those destroyed this frame (they are gone at once, so a
    // loop destroying Child(0) until none are left ends). Children() is a copy: safe to destroy or
    // reparent while walking it.
    size_t ChildCount() const;
    Transform* Child(size_t i) const;
    std::vector<Transform*> Children() const;
    // The place among living siblings (the parent's children, or the scene's roots).
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(int(1u << 30)); }
    bool IsChildOf(const Transform& ancestor) const;
    Transform* Root();
    // Finds a descendant by a '/'-separated path of names ("Arm/Hand").
    Transform* Find(std::string_view path) const;

    // Incremented whenever the world pose of this transform may have changed.
    uint32_t Version() const { return m_version; }

private:
    friend class SceneObject;
    friend class Engine;
    void MarkDirty();
    void DetachFromParent();
    static bool Living(const Transform* t);
    // The list this transform lives in: the parent's children or the scene's roots.
    std::vector<Transform*>* SiblingList() const;

    SceneObject& m_owner;
    glm::vec3 m_localPosition{0};
    glm::quat m_localRotation{1, 0, 0, 0};
    glm::vec3 m_localScale{1};
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    mutable glm::mat4 m_world{1};
    mutable bool m_dirty = true;
    uint32_t m_version = 0;
};

} // namespace wag
