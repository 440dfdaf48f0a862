/*
 * Turns the JSON of a template or scene into a flat list of nodes, parents before children, and
 * makes live objects from such a list. Load tries the cache, then hands the file's text to
 * FromText, whose TemplateLoader first walks the objects and only then parses component fields, so
 * a reference may point further down the file. A nested template comes back through Load, and its
 * nodes are copied into the file around it. These inner loads share one load state, which stops
 * cycles and repeated failures. Instantiating also takes two passes: objects with their
 * components, then field values.
 */
#include "engine/resources/Template.h"

#include "engine/core/Log.h"
#include "engine/resources/JsonText.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <map>
#include <set>
#include <span>

namespace wag {

namespace {
// AddComponents reads these itself, so ParseFields must skip them or they would be looked up as
// fields.
const char* const RESERVED_COMPONENT_KEYS[] = {"type", "enabled"};
// Layers are bits of 32-bit culling and collision masks.
constexpr int MAX_LAYER = 31;

// What each kind of entry may hold: anything else is a typo that would silently drop what it holds.
constexpr std::string_view OBJECT_MEMBERS[] = {"name",     "tag",   "layer",      "active",  "position",
                                               "rotation", "scale", "components", "children"};
constexpr std::string_view NESTED_MEMBERS[] = {"template", "overrides"}; // beside OBJECT_MEMBERS
// An override changes an object that is already there, so "children" and "template" are refused.
constexpr std::string_view OVERRIDE_MEMBERS[] = {"path",     "name",     "tag",   "layer",     "active",
                                                 "position", "rotation", "scale", "components"};
constexpr std::string_view SCENE_MEMBERS[] = {"objects"};

// The transparent comparison (std::less<>) lets Load search by string_view without building a
// string.
std::map<std::string, std::shared_ptr<const Template>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Template>, std::less<>> cache;
    return cache;
}

// The load under way, nested templates and all. A file that failed is remembered until the outermost
// load ends: a template included many times is then refused (and reported) once, not rebuilt and
// refused again at every inclusion, which grows exponentially with a fan of nested templates.
struct LoadState {
    // Only Load pushes here, so text handed straight to FromText is not counted among the open
    // files.
    std::vector<std::string> stack; // the files open, outermost first
    std::set<std::string, std::less<>> failed;
    // How many LoadScopes are alive; the outermost load ends when this returns to 0.
    int open = 0;
};
LoadState& Loads() {
    static LoadState state;
    return state;
}
// Load and FromText each hold one. Inner loads keep the count above 0, so the failures are cleared
// only when the outermost scope closes. They must not outlive it: a file may have been refused
// merely because too many others were open above it, and may load well by itself later.
class LoadScope {
public:
    LoadScope() { ++Loads().open; }
    ~LoadScope() {
        if (--Loads().open == 0) Loads().failed.clear();
    }
    // A copy would lower the count a second time without having raised it.
    LoadScope(const LoadScope&) = delete;
    LoadScope& operator=(const LoadScope&) = delete;
};

// Turns the slot a field stored when it was parsed into an object of the instance being built. A
// reference to slot 2 inside a template copied in at node 5 gives index 7. An index past the end,
// or a negative sum, which the cast makes huge, gives null.
class OffsetMap final : public InstanceMap {
public:
    OffsetMap(const std::vector<SceneObject*>& objects, int offset) : m_objects(objects), m_offset(offset) {}
    SceneObject* ObjectAt(int slot) const override {
        size_t i = size_t(slot + m_offset);
        return i < m_objects.size() ? m_objects[i] : nullptr;
    }

private:
    // Held by reference: the list must outlive the map, which Build makes afresh for each apply
    // call.
    const std::vector<SceneObject*>& m_objects;
    int m_offset;
};
} // namespace

// Builds one Template from one parsed document and is then done. Problems are collected rather
// than stopping at the first, so one load reports as many as it can find; a single one is enough
// to refuse the file.
class TemplateLoader {
public:
    explicit TemplateLoader(std::string label) : m_label(std::move(label)) {
        m_out = std::make_shared<Template>();
    }

    // Walks the objects, then parses the fields set aside in m_pending. The document must stay
    // alive until this returns, as the pending entries point into it.
    std::shared_ptr<const Template> Build(const Json& doc) {
        m_out->m_path = m_label;
        if (!doc.is_object()) {
            Fail("", "the file must hold a JSON object");
        } else if (doc.contains("objects")) {
            m_out->m_sceneFile = true;
            // Node 0 stands in for the scene itself, so the scene's objects have a common parent
            // and "/" paths have a start. Its empty name keeps it out of the paths in error
            // messages.
            m_out->m_nodes.push_back(TemplateNode{.name = ""});
            m_level.push_back(0); // the placeholder: the scene's objects are level 1
            CheckMembers(doc, "", SCENE_MEMBERS);
            if (!doc["objects"].is_array())
                Fail("", "\"objects\" must be an array");
            else
                for (const auto& o : doc["objects"])
                    AddNode(o, 0);
        } else {
            AddNode(doc, -1);
        }
        // The list is empty when the root object itself was refused.
        if (!m_level.empty()) m_out->m_depth = *std::ranges::max_element(m_level);
        // Every node and component exists by now, so references can point forward as well as back.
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
    // A component entry whose fields are still to be parsed. Node and part are kept as indices
    // because both vectors can grow, and move their elements, before ParseFields runs.
    struct Pending {
        int node;
        size_t part;
        const Json* json;
    };

    std::vector<TemplateNode>& Nodes() { return m_out->m_nodes; }
    // The placeholder of a scene file does not count towards MAX_OBJECTS.
    int ObjectCount() const { return int(m_out->m_nodes.size()) - (m_out->m_sceneFile ? 1 : 0); }
    // The level an object placed under `parent` gets.
    int LevelUnder(int parent) const { return parent < 0 ? 1 : m_level[size_t(parent)] + 1; }
    std::string Where(int parent) { return parent >= 0 ? NodePath(parent) : ""; }

    // Climbs the parents and puts each name in front, giving for example "House/Door/Lock".
    // Unnamed nodes are left out, so the result is for messages and need not lead back through
    // ResolvePath.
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

    void CheckMembers(const Json& j, const std::string& where, std::span<const std::string_view> allowed,
                      std::span<const std::string_view> alsoAllowed = {}) {
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::ranges::find(allowed, it.key()) == allowed.end() &&
                std::ranges::find(alsoAllowed, it.key()) == alsoAllowed.end())
                Fail(where, "unknown member " + detail::Quoted(it.key()));
    }

    // A missing key leaves `out` alone. ReadHeader depends on this: a new node keeps its defaults,
    // and a copied node keeps the template's values.
    void ReadString(const Json& j, const char* key, std::string& out, int node) {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (it->is_string())
            out = it->get<std::string>();
        else
            Fail(NodePath(node), std::string("\"") + key + "\" must be a string");
    }

    void ReadPose(const Json& j, TemplateNode& n, int node) {
        // True only when the key is there and all three numbers were read.
        auto vec3 = [&](const char* key, glm::vec3& out) {
            auto it = j.find(key);
            if (it == j.end()) return false;
            const Json& v = *it;
            if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
                !v[2].is_number()) {
                Fail(NodePath(node), std::string("\"") + key + "\" must be [x, y, z]");
                return false;
            }
            glm::vec3 read;
            for (int i = 0; i < 3; ++i) {
                std::string why;
                auto f = detail::ReadNumber<float>(v[size_t(i)], why);
                if (!f) {
                    Fail(NodePath(node), std::string("\"") + key + "\": " + why);
                    return false;
                }
                read[i] = *f;
            }
            // Written only once all three are good, so a bad third number never leaves a
            // half-changed vector.
            out = read;
            return true;
        };
        vec3("position", n.position);
        glm::vec3 euler;
        // `euler` is unset unless vec3 returned true, hence the condition.
        if (vec3("rotation", euler)) n.rotation = RotationFromEulerDegrees(euler);
        vec3("scale", n.scale);
    }

    // Serves new nodes, instances and overrides alike, changing just what `j` mentions. The name
    // is read first, so later errors on this node show its new name.
    void ReadHeader(const Json& j, int node) {
        TemplateNode& n = Nodes()[size_t(node)];
        ReadString(j, "name", n.name, node);
        ReadString(j, "tag", n.tag, node);
        if (auto it = j.find("layer"); it != j.end()) {
            std::string why;
            auto layer = detail::ReadNumber<int>(*it, why);
            if (layer && (*layer < 0 || *layer > MAX_LAYER)) {
                // Layer 32, say, is a valid int but has no bit in a 32-bit mask. Emptying `layer`
                // sends it down the same error path as a value that is no int.
                why =
                    "out of range: " + it->dump() + " is not a layer (0.." + std::to_string(MAX_LAYER) + ")";
                layer.reset();
            }
            if (layer)
                n.layer = *layer;
            else
                Fail(NodePath(node), "\"layer\": " + why);
        }
        if (auto it = j.find("active"); it != j.end()) {
            if (it->is_boolean())
                n.active = it->get<bool>();
            else
                Fail(NodePath(node), "\"active\" must be true or false");
        }
        ReadPose(j, n, node);
    }

    // False (reported once per file) when `more` objects would take the file past its bound.
    bool Room(size_t more, int parent) {
        // Asked before nodes are added: with 9,990 objects, a nested template of 10 still fits and
        // one of 11 does not.
        if (size_t(ObjectCount()) + more <= size_t(Template::MAX_OBJECTS)) return true;
        if (!m_tooMany)
            Fail(Where(parent), "more than " + std::to_string(Template::MAX_OBJECTS) +
                                    " objects, nested templates included");
        // Later refusals stay silent. That loses nothing, since the first error already makes
        // Build return null.
        m_tooMany = true;
        return false;
    }
    bool DeepEnough(int deepestLevel, int parent) {
        if (deepestLevel <= Template::MAX_OBJECT_DEPTH) return true;
        Fail(Where(parent), "objects nest deeper than " + std::to_string(Template::MAX_OBJECT_DEPTH) +
                                " levels, nested templates included");
        return false;
    }

    // Adds component entries to a node and queues their fields. With mergeByType, an entry changes
    // the first part of the same type instead of adding another, so an instance can adjust its
    // template's components. Without it, two entries of one type make two components.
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
                Fail(NodePath(node), "unknown component " + detail::Quoted(typeName));
                continue;
            }
            auto& parts = Nodes()[size_t(node)].components;
            // One past the end means no part matched and a new one is appended.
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
            // A merged part's new fields go behind the ones copied from the template. They are
            // applied later and so win.
            m_pending.push_back({node, index, &c});
        }
    }

    // Adds an object and, depth first, its children. A refused object takes its whole subtree with
    // it, as its children are never visited.
    void AddNode(const Json& j, int parent) {
        if (!j.is_object()) return Fail(Where(parent), "an object must be a JSON object");
        // The index the new node will get, provided nothing is pushed before it.
        const int node = int(Nodes().size());
        if (j.contains("template")) {
            AddNested(j, parent);
            return;
        }
        // Checked before going down, so the walk never recurses past the bound.
        if (!DeepEnough(LevelUnder(parent), parent) || !Room(1, parent)) return;
        Nodes().push_back(TemplateNode{});
        Nodes().back().parent = parent;
        // Must stay in step with Nodes(): LevelUnder looks up a parent's level by node index.
        m_level.push_back(LevelUnder(parent));
        ReadHeader(j, node);
        CheckMembers(j, NodePath(node), OBJECT_MEMBERS);
        if (j.contains("components")) AddComponents(j["components"], node, false);
        if (j.contains("children")) {
            if (!j["children"].is_array())
                Fail(NodePath(node), "\"children\" must be an array");
            else
                for (const auto& c : j["children"])
                    AddNode(c, node);
        }
    }

    // Copies a template's nodes in under `parent`, then applies in order the instance's own header
    // and components, its overrides and its extra children. Later steps win over earlier ones.
    void AddNested(const Json& j, int parent) {
        if (!j["template"].is_string()) return Fail(Where(parent), "\"template\" must be a path");
        const std::string path = j["template"].get<std::string>();
        const std::string nestingError = "templates nest deeper than " +
                                         std::to_string(Template::MAX_NESTING) + " levels at " +
                                         detail::Quoted(path);
        auto& stack = Loads().stack;
        // A file still open has not reached the cache, so without this check a template that
        // includes itself would load over and over until the nesting bound.
        for (auto& p : stack)
            if (p == path)
                return Fail(Where(parent), "template " + detail::Quoted(path) + " includes itself");
        // Before loading, so a long chain of files never recurses past the bound.
        if (stack.size() >= size_t(Template::MAX_NESTING)) return Fail(Where(parent), nestingError);
        auto nested = Templates::Load(path);
        if (!nested) return Fail(Where(parent), "missing or invalid template " + detail::Quoted(path));
        // A scene's node 0 is a placeholder and not an object, so it cannot be copied in as a
        // root.
        if (nested->IsSceneFile())
            return Fail(Where(parent), detail::Quoted(path) + " is a scene, not a template");
        // A cached template has been checked alone; here it counts with everything around it.
        if (nested->m_nesting >= Template::MAX_NESTING) return Fail(Where(parent), nestingError);
        const int level = LevelUnder(parent);
        // The template's root is level 1 in its own file, hence the -1: a template 2 deep placed
        // at level 3 reaches level 4.
        if (!DeepEnough(level + nested->m_depth - 1, parent) || !Room(nested->Nodes().size(), parent)) return;
        m_out->m_nesting = std::max(m_out->m_nesting, nested->m_nesting + 1);
        // The copied root lands here, and node i of the template becomes node offset + i.
        const int offset = int(Nodes().size());
        for (const TemplateNode& src : nested->Nodes()) {
            TemplateNode copy = src;
            copy.parent = src.parent < 0 ? parent : src.parent + offset;
            for (auto& part : copy.components)
                for (auto& f : part.fields)
                    f.slotOffset += offset;
            // The parent's level is already in the list because parents come before their
            // children.
            m_level.push_back(src.parent < 0 ? level : m_level[size_t(copy.parent)] + 1);
            Nodes().push_back(std::move(copy));
        }
        ReadHeader(j, offset); // the instance's own name, pose and flags win over the template's
        CheckMembers(j, NodePath(offset), OBJECT_MEMBERS, NESTED_MEMBERS);
        if (j.contains("components")) AddComponents(j["components"], offset, true);
        if (j.contains("overrides")) {
            const Json& list = j["overrides"];
            if (!list.is_array()) return Fail(NodePath(offset), "\"overrides\" must be an array");
            // Applied in the order written. An override that renames an object changes the path
            // that later overrides must use for it. The instance's extra children are added
            // afterwards, so a path cannot pick one of them.
            for (const auto& o : list) {
                if (!o.is_object() || !o.contains("path") || !o["path"].is_string()) {
                    Fail(NodePath(offset), "an override needs a \"path\"");
                    continue;
                }
                const std::string& targetPath = o["path"].get_ref<const std::string&>();
                // Here "/" means the instance's root; in a field's reference it means the root of
                // the whole file.
                int target = ResolvePath(offset, targetPath, offset);
                if (target < 0) {
                    Fail(NodePath(offset), "override path " + detail::Quoted(targetPath) + " names nothing");
                    continue;
                }
                ReadHeader(o, target);
                CheckMembers(o, NodePath(offset) + ": override " + detail::Quoted(targetPath),
                             OVERRIDE_MEMBERS);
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
        // Returns the node's index, or -1 when ".." climbs above the root or a name has no match.
        // From Lock in House/Door/Lock, "../Hinge" goes up to Door and then looks for Hinge among
        // its children. Names are those set so far, and of siblings with the same name the first
        // wins.
        int cur = from;
        if (!path.empty() && path.front() == '/') {
            cur = fileRoot;
            path.remove_prefix(1);
        }
        while (!path.empty()) {
            size_t slash = path.find('/');
            std::string_view part = path.substr(0, slash);
            path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
            // Skips the empty parts made by doubled or trailing slashes.
            if (part.empty() || part == ".") continue;
            if (part == "..") {
                cur = Nodes()[size_t(cur)].parent;
                if (cur < 0) return -1;
                continue;
            }
            int next = -1;
            // Children are always added after their parent, so the search can start just past it.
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
    // What a field's parser sees of the loader: references are resolved from the node that holds
    // the field, and errors carry that field's place.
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
            // Returns the object's index, not the component's. The type's prototype answers for
            // it, since no live component exists while loading.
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

    // Turns one entry's remaining keys into appliers that Build runs for each instance. The values
    // are parsed once here, not at every instantiation.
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
                Fail(NodePath(p.node), "unknown field " + detail::Quoted(key) + " on " + part.type->name);
                continue;
            }
            Context ctx(*this, p.node, where);
            // Offset 0, as the slots were resolved against this file's own nodes. AddNested raises
            // it if this template is later copied into another.
            if (auto applier = field->parse(it.value(), ctx))
                Nodes()[size_t(p.node)].components[p.part].fields.push_back({std::move(*applier), 0});
        }
    }

    std::string m_label;
    std::shared_ptr<Template> m_out;
    std::vector<int> m_level; // each node's level, beside Nodes()
    std::vector<Pending> m_pending;
    std::vector<std::string> m_errors;
    bool m_tooMany = false;
};

// The scope is for direct calls; under Load it merely nests inside the one already open.
std::shared_ptr<const Template> Templates::FromText(std::string_view text, std::string label) {
    LoadScope scope;
    std::string why;
    auto doc = JsonText::Parse(text, why);
    if (!doc) {
        Log::Error(label + ": " + why);
        return nullptr;
    }
    TemplateLoader loader(std::move(label));
    return loader.Build(*doc);
}

// Only finished templates enter the cache; failures are kept just for the load under way.
std::shared_ptr<const Template> Templates::Load(std::string_view path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    LoadScope scope;
    auto& loads = Loads();
    if (loads.failed.contains(path)) return nullptr; // refused earlier in this load, errors and all
    std::shared_ptr<const Template> t;
    if (auto text = Resources::LoadText(path, ".json")) { // else LoadText logged the missing file
        // On the stack exactly while its text is being built, so that AddNested can see which
        // files are open.
        loads.stack.emplace_back(path);
        t = FromText(*text, std::string(path) + ".json");
        loads.stack.pop_back();
    }
    if (t)
        cache.emplace(std::string(path), t);
    else
        loads.failed.emplace(path);
    return t;
}

void Templates::ClearCache() {
    Cache().clear();
}

void Resources::ReleaseUnused() {
    // A count of 1 means the cache is the sole holder. A nested template may go even while its
    // includer is in use, because its nodes were copied.
    std::erase_if(Cache(), [](const auto& entry) { return entry.second.use_count() == 1; });
}

namespace {
// Makes the objects of `t` and returns the roots in order. `scene` is given only for scene files,
// whose node 0 is skipped and whose level 1 objects become roots of that scene.
std::vector<SceneObject*> Build(const Template& t, SceneObject* parent, Scene* scene, bool rootPoseIsWorld) {
    Engine& e = Engine::Current();
    const auto& nodes = t.Nodes();
    // Full size from the start, so object indices equal node indices, as OffsetMap needs.
    std::vector<SceneObject*> objects(nodes.size(), nullptr);
    std::vector<SceneObject*> roots;
    {
        // The hold ends with this block, before ActivateTree, so component hooks do not see
        // objects whose fields are not yet set.
        Engine::HookHold hold(e);
        for (size_t i = 0; i < nodes.size(); ++i) {
            const TemplateNode& n = nodes[i];
            if (scene && i == 0) continue; // a scene file's placeholder root
            SceneObject* o;
            if (scene && n.parent == 0) {
                o = e.CreateObjectIn(*scene, n.name);
                roots.push_back(o);
            } else {
                // The parent's object exists already, as parents come first in the list.
                o = e.CreateObject(n.name, n.parent < 0 ? parent : objects[size_t(n.parent)]);
                if (n.parent < 0) roots.push_back(o);
            }
            objects[i] = o;
            o->SetTag(n.tag);
            o->SetLayer(n.layer);
            o->SetActive(n.active);
            Transform& tf = o->GetTransform();
            // Only position and rotation can be taken as world values; the scale below is always
            // local.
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
        // A second pass, because a field may refer to an object or component made later in the
        // first.
        for (size_t i = 0; i < nodes.size(); ++i) {
            if (!objects[i]) continue;
            // Parts and live components are matched by index, so this relies on the components
            // being listed in the order they were attached.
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

// A plain template has exactly one root, so the first is the whole instance.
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
        // Objects made without a parent go to the active scene, so `scene` is made active for the
        // build and the earlier one is put back.
        Scene* previous = e.ActiveScene();
        e.SetActiveScene(&scene);
        auto roots = Build(t, nullptr, nullptr, false);
        e.SetActiveScene(previous);
        return roots;
    }
    return Build(t, nullptr, &scene, false);
}

void RegisterTemplateLoader() {
    // The loader's type asks for a non-const pointer, but this is the cached template that all
    // users share. Changing it would change every later instance.
    AssetRef<Template>::Loader() = [](const std::string& path) -> std::shared_ptr<Template> {
        auto t = Templates::Load(path);
        if (!t) return nullptr;
        return std::const_pointer_cast<Template>(t);
    };
}

} // namespace wag
