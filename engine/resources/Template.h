#pragma once
// Object templates: JSON trees of objects under resources/ (see docs/templates.md). Loading expands
// nested templates, applies their overrides, parses every field and resolves every reference, so a
// template that loads is known to be whole; instantiating is then only making objects.
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wag {

struct TemplateNode {
    int parent = -1; // index into the template's nodes; -1 for the root
    std::string name = "Object";
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1};
    struct Field {
        FieldApplier apply;
        int slotOffset; // references inside a nested template count from its first node
    };
    struct Part {
        const ComponentType* type = nullptr;
        bool enabled = true;
        std::vector<Field> fields;
    };
    std::vector<Part> components;
};

class Template {
public:
    static constexpr std::string_view ASSET_EXTENSIONS = ".json";
    // Bounds on what one file may expand to, nested templates included: past them a fan of nested
    // templates would take seconds and gigabytes, and a deep hierarchy would overflow the stack of
    // every tree walk.
    static constexpr int MAX_OBJECTS = 10000;
    static constexpr int MAX_OBJECT_DEPTH = 64; // the root is level 1
    static constexpr int MAX_NESTING = 16;      // templates within templates, the file itself counted

    const std::string& Path() const { return m_path; }
    const std::vector<TemplateNode>& Nodes() const { return m_nodes; }
    // A scene file: its root is a placeholder whose children become the scene's root objects.
    bool IsSceneFile() const { return m_sceneFile; }

private:
    friend class TemplateLoader;
    std::string m_path;
    std::vector<TemplateNode> m_nodes;
    bool m_sceneFile = false;
    int m_depth = 0;   // the deepest object's level
    int m_nesting = 1; // this file and the deepest chain of templates it includes
};

namespace Templates {
// Cached by path; none (with errors naming the file and object paths) when missing or invalid.
std::shared_ptr<const Template> Load(std::string_view path);
// Parses text directly; `label` names it in errors. Nested templates still load by path.
std::shared_ptr<const Template> FromText(std::string_view text, std::string label);
void ClearCache();

// A new instance. With a parent, the template's root pose is local to it, unless rootPoseIsWorld.
SceneObject* Instantiate(const Template& t, SceneObject* parent = nullptr, bool rootPoseIsWorld = false);
// Makes a scene file's objects as roots of `scene`; returns them in order.
std::vector<SceneObject*> InstantiateScene(const Template& t, Scene& scene);
} // namespace Templates

// For fields: `AssetRef<Template>` (a template by path); register its loader once at boot.
void RegisterTemplateLoader();

} // namespace wag
