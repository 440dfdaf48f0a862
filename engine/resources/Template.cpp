#include "engine/resources/Template.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <map>

namespace wag {

namespace {
const char* const RESERVED_COMPONENT_KEYS[] = {"type", "enabled"};

std::map<std::string, std::shared_ptr<const Template>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Template>, std::less<>> cache;
    return cache;
}
std::vector<std::string>& LoadingStack() {
    static std::vector<std::string> stack;
    return stack;
}

class OffsetMap final : public InstanceMap {
public:
    OffsetMap(const std::vector<SceneObject*>& objects, int offset) : m_objects(objects), m_offset(offset) {}
    SceneObject* ObjectAt(int slot) const override {
        size_t i = size_t(slot + m_offset);
        return i < m_objects.size() ? m_objects[i] : nullptr;
    }

private:
    const std::vector<SceneObject*>& m_objects;
    int m_offset;
};
} // namespace

class TemplateLoader {
public:
    explicit TemplateLoader(std::string label) : m_label(std::move(label)) {
        m_out = std::make_shared<Template>();
    }

    std::shared_ptr<const Template> Build(const Json& doc) {
        m_out->m_path = m_label;
        if (!doc.is_object()) {
            Fail("", "the file must hold a JSON object");
        } else if (doc.contains("objects")) {
            m_out->m_sceneFile = true;
            m_out->m_nodes.push_back(TemplateNode{.name = ""});
            if (!doc["objects"].is_array())
                Fail("", "\"objects\" must be an array");
            else
                for (const auto& o : doc["objects"])
                    AddNode(o, 0);
        } else {
            AddNode(doc, -1);
        }
        for (auto& p : m_pending)
            ParseFields(p);
        if (!m_errors.empty()) {
            for (auto& e : m_errors)
                Log::Error(e);
            return nullptr;
        }
        return m_out;
    }

private:
    // Every value is written in this file, whose root is node 0: "/" paths start there.
    static constexpr int FILE_ROOT = 0;
    struct Pending {
        int node;
        size_t part;
        const Json* json;
    };

    std::vector<TemplateNode>& Nodes() { return m_out->m_nodes; }

    std::string NodePath(int node) {
        std::string path;
        for (int n = node; n >= 0; n = Nodes()[size_t(n)].parent) {
            const std::string& name = Nodes()[size_t(n)].name;
            if (name.empty()) continue;
            path = path.empty() ? name : name + "/" + path;
        }
        return path.empty() ? "(root)" : path;
    }

    void Fail(const std::string& where, const std::string& message) {
        m_errors.push_back(m_label + ": " + (where.empty() ? "" : where + ": ") + message);
    }

    template <class T> bool Read(const Json& j, const char* key, T& out, int node) {
        if (!j.contains(key)) return false;
        try {
            out = j[key].get<T>();
            return true;
        } catch (const std::exception&) {
            Fail(NodePath(node), std::string("\"") + key + "\" has the wrong type");
            return false;
        }
    }

    void ReadPose(const Json& j, TemplateNode& n, int node) {
        auto vec3 = [&](const char* key, glm::vec3& out) {
            if (!j.contains(key)) return false;
            const Json& v = j[key];
            if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
                !v[2].is_number()) {
                Fail(NodePath(node), std::string("\"") + key + "\" must be [x, y, z]");
                return false;
            }
            out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
            return true;
        };
        vec3("position", n.position);
        glm::vec3 euler;
        if (vec3("rotation", euler)) n.rotation = RotationFromEulerDegrees(euler);
        vec3("scale", n.scale);
    }

    void ReadHeader(const Json& j, int node) {
        TemplateNode& n = Nodes()[size_t(node)];
        Read(j, "name", n.name, node);
        Read(j, "tag", n.tag, node);
        Read(j, "layer", n.layer, node);
        Read(j, "active", n.active, node);
        ReadPose(j, Nodes()[size_t(node)], node);
    }

    void AddComponents(const Json& list, int node, bool mergeByType) {
        if (!list.is_array()) return Fail(NodePath(node), "\"components\" must be an array");
        for (const auto& c : list) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                Fail(NodePath(node), "a component needs a \"type\" name");
                continue;
            }
            const std::string typeName = c["type"].get<std::string>();
            const ComponentType* type = TypeRegistry::Find(typeName);
            if (!type) {
                Fail(NodePath(node), "unknown component \"" + typeName + "\"");
                continue;
            }
            auto& parts = Nodes()[size_t(node)].components;
            size_t index = parts.size();
            if (mergeByType)
                for (size_t k = 0; k < parts.size(); ++k)
                    if (parts[k].type == type) {
                        index = k;
                        break;
                    }
            if (index == parts.size()) parts.push_back(TemplateNode::Part{type, true, {}});
            if (c.contains("enabled")) {
                if (c["enabled"].is_boolean())
                    parts[index].enabled = c["enabled"].get<bool>();
                else
                    Fail(NodePath(node), typeName + ".enabled must be true or false");
            }
            m_pending.push_back({node, index, &c});
        }
    }

    void AddNode(const Json& j, int parent) {
        if (!j.is_object())
            return Fail(parent >= 0 ? NodePath(parent) : "", "an object must be a JSON object");
        const int node = int(Nodes().size());
        if (j.contains("template")) {
            AddNested(j, parent);
            return;
        }
        Nodes().push_back(TemplateNode{});
        Nodes().back().parent = parent;
        ReadHeader(j, node);
        if (j.contains("components")) AddComponents(j["components"], node, false);
        if (j.contains("children")) {
            if (!j["children"].is_array())
                Fail(NodePath(node), "\"children\" must be an array");
            else
                for (const auto& c : j["children"])
                    AddNode(c, node);
        }
    }

    void AddNested(const Json& j, int parent) {
        std::string path;
        if (!j["template"].is_string())
            return Fail(parent >= 0 ? NodePath(parent) : "", "\"template\" must be a path");
        path = j["template"].get<std::string>();
        auto& stack = LoadingStack();
        for (auto& p : stack)
            if (p == path)
                return Fail(parent >= 0 ? NodePath(parent) : "", "template \"" + path + "\" includes itself");
        auto nested = Templates::Load(path);
        if (!nested)
            return Fail(parent >= 0 ? NodePath(parent) : "", "missing or invalid template \"" + path + "\"");
        if (nested->IsSceneFile())
            return Fail(parent >= 0 ? NodePath(parent) : "", "\"" + path + "\" is a scene, not a template");
        const int offset = int(Nodes().size());
        for (const TemplateNode& src : nested->Nodes()) {
            TemplateNode copy = src;
            copy.parent = src.parent < 0 ? parent : src.parent + offset;
            for (auto& part : copy.components)
                for (auto& f : part.fields)
                    f.slotOffset += offset;
            Nodes().push_back(std::move(copy));
        }
        ReadHeader(j, offset); // the instance's own name, pose and flags win over the template's
        if (j.contains("components")) AddComponents(j["components"], offset, true);
        if (j.contains("overrides")) {
            const Json& list = j["overrides"];
            if (!list.is_array()) return Fail(NodePath(offset), "\"overrides\" must be an array");
            for (const auto& o : list) {
                if (!o.is_object() || !o.contains("path") || !o["path"].is_string()) {
                    Fail(NodePath(offset), "an override needs a \"path\"");
                    continue;
                }
                int target = ResolvePath(offset, o["path"].get<std::string>(), offset);
                if (target < 0) {
                    Fail(NodePath(offset),
                         "override path \"" + o["path"].get<std::string>() + "\" names nothing");
                    continue;
                }
                ReadHeader(o, target);
                if (o.contains("components")) AddComponents(o["components"], target, true);
            }
        }
        if (j.contains("children")) {
            if (!j["children"].is_array())
                Fail(NodePath(offset), "\"children\" must be an array");
            else
                for (const auto& c : j["children"])
                    AddNode(c, offset);
        }
    }

public:
    // "" or "." is the node itself, "/..." starts at fileRoot, ".." goes up, names go down.
    int ResolvePath(int from, std::string_view path, int fileRoot) {
        int cur = from;
        if (!path.empty() && path.front() == '/') {
            cur = fileRoot;
            path.remove_prefix(1);
        }
        while (!path.empty()) {
            size_t slash = path.find('/');
            std::string_view part = path.substr(0, slash);
            path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
            if (part.empty() || part == ".") continue;
            if (part == "..") {
                cur = Nodes()[size_t(cur)].parent;
                if (cur < 0) return -1;
                continue;
            }
            int next = -1;
            for (size_t i = size_t(cur) + 1; i < Nodes().size(); ++i)
                if (Nodes()[i].parent == cur && Nodes()[i].name == part) {
                    next = int(i);
                    break;
                }
            if (next < 0) return -1;
            cur = next;
        }
        return cur;
    }

private:
    class Context final : public FieldContext {
    public:
        Context(TemplateLoader& l, int node, std::string where)
            : m_loader(l), m_node(node), m_where(std::move(where)) {}
        void Error(std::string_view message) override { m_loader.Fail(m_where, std::string(message)); }
        int ResolveObject(std::string_view path) override {
            int n = m_loader.ResolvePath(m_node, path, FILE_ROOT);
            if (n < 0) Error("reference \"" + std::string(path) + "\" names no object");
            return n;
        }
        int ResolveComponent(std::string_view path, const std::function<bool(const Component&)>& isA,
                             std::string_view typeName) override {
            int n = m_loader.ResolvePath(m_node, path, FILE_ROOT);
            if (n < 0) {
                Error("reference \"" + std::string(path) + "\" names no object");
                return -1;
            }
            for (auto& part : m_loader.Nodes()[size_t(n)].components)
                if (isA(part.type->Prototype())) return n;
            Error("reference \"" + std::string(path) + "\" has no component of type " +
                  std::string(typeName));
            return -1;
        }
        bool CheckAsset(std::string_view path, std::string_view extensions) override {
            if (Resources::FindWithAny(path, extensions)) return true;
            Error("missing resource \"" + std::string(path) + "\"");
            return false;
        }

    private:
        TemplateLoader& m_loader;
        int m_node;
        std::string m_where;
    };

    void ParseFields(const Pending& p) {
        TemplateNode::Part& part = Nodes()[size_t(p.node)].components[p.part];
        for (auto it = p.json->begin(); it != p.json->end(); ++it) {
            const std::string& key = it.key();
            bool reserved = false;
            for (const char* r : RESERVED_COMPONENT_KEYS)
                reserved |= key == r;
            if (reserved) continue;
            std::string where = NodePath(p.node) + ": " + part.type->name + "." + key;
            const FieldInfo* field = part.type->FindField(key);
            if (!field) {
                Fail(NodePath(p.node), "unknown field \"" + key + "\" on " + part.type->name);
                continue;
            }
            Context ctx(*this, p.node, where);
            if (auto applier = field->parse(it.value(), ctx))
                Nodes()[size_t(p.node)].components[p.part].fields.push_back({std::move(*applier), 0});
        }
    }

    std::string m_label;
    std::shared_ptr<Template> m_out;
    std::vector<Pending> m_pending;
    std::vector<std::string> m_errors;
};

std::shared_ptr<const Template> Templates::FromText(std::string_view text, std::string label) {
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        Log::Error(label + ": not valid JSON");
        return nullptr;
    }
    TemplateLoader loader(std::move(label));
    return loader.Build(doc);
}

std::shared_ptr<const Template> Templates::Load(std::string_view path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto text = Resources::LoadText(path, ".json");
    if (!text) return nullptr; // LoadText logged the missing file
    LoadingStack().push_back(std::string(path));
    auto t = FromText(*text, std::string(path) + ".json");
    LoadingStack().pop_back();
    if (t) cache.emplace(std::string(path), t);
    return t;
}

void Templates::ClearCache() {
    Cache().clear();
}

void Resources::ReleaseUnused() {
    std::erase_if(Cache(), [](const auto& entry) { return entry.second.use_count() == 1; });
}

namespace {
std::vector<SceneObject*> Build(const Template& t, SceneObject* parent, Scene* scene, bool rootPoseIsWorld) {
    Engine& e = Engine::Current();
    const auto& nodes = t.Nodes();
    std::vector<SceneObject*> objects(nodes.size(), nullptr);
    std::vector<SceneObject*> roots;
    {
        Engine::HookHold hold(e);
        for (size_t i = 0; i < nodes.size(); ++i) {
            const TemplateNode& n = nodes[i];
            if (scene && i == 0) continue; // a scene file's placeholder root
            SceneObject* o;
            if (scene && n.parent == 0) {
                o = e.CreateObjectIn(*scene, n.name);
                roots.push_back(o);
            } else {
                o = e.CreateObject(n.name, n.parent < 0 ? parent : objects[size_t(n.parent)]);
                if (n.parent < 0) roots.push_back(o);
            }
            objects[i] = o;
            o->SetTag(n.tag);
            o->SetLayer(n.layer);
            o->SetActive(n.active);
            Transform& tf = o->GetTransform();
            if (n.parent < 0 && rootPoseIsWorld) {
                tf.SetPosition(n.position);
                tf.SetRotation(n.rotation);
            } else {
                tf.SetLocalPosition(n.position);
                tf.SetLocalRotation(n.rotation);
            }
            tf.SetLocalScale(n.scale);
            for (const auto& part : n.components) {
                auto c = part.type->make();
                c->SetEnabled(part.enabled);
                o->Attach(std::move(c));
            }
        }
        for (size_t i = 0; i < nodes.size(); ++i) {
            if (!objects[i]) continue;
            const auto& comps = objects[i]->Components();
            for (size_t k = 0; k < nodes[i].components.size(); ++k)
                for (const auto& f : nodes[i].components[k].fields)
                    f.apply(*comps[k], OffsetMap(objects, f.slotOffset));
        }
    }
    for (SceneObject* r : roots)
        e.ActivateTree(*r);
    return roots;
}
} // namespace

SceneObject* Templates::Instantiate(const Template& t, SceneObject* parent, bool rootPoseIsWorld) {
    if (t.IsSceneFile()) {
        Log::Error(t.Path() + ": a scene cannot be instantiated as a template");
        return nullptr;
    }
    auto roots = Build(t, parent, nullptr, rootPoseIsWorld);
    return roots.empty() ? nullptr : roots.front();
}

std::vector<SceneObject*> Templates::InstantiateScene(const Template& t, Scene& scene) {
    if (!t.IsSceneFile()) {
        // A plain template loads as a scene with one root.
        Engine& e = Engine::Current();
        Scene* previous = e.ActiveScene();
        e.SetActiveScene(&scene);
        auto roots = Build(t, nullptr, nullptr, false);
        e.SetActiveScene(previous);
        return roots;
    }
    return Build(t, nullptr, &scene, false);
}

void RegisterTemplateLoader() {
    AssetRef<Template>::Loader() = [](const std::string& path) -> std::shared_ptr<Template> {
        auto t = Templates::Load(path);
        if (!t) return nullptr;
        return std::const_pointer_cast<Template>(t);
    };
}

} // namespace wag
