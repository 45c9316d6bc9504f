/*
 * Turns the live object hierarchy into nested JSON without changing it. DumpScenes dumps the
 * loaded scenes and then the persistent one, DumpScene takes the root objects of a scene, and
 * DumpObject recurses from each root through its transform's children.
 */
#include "engine/automation/SceneTree.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeName.h"

namespace engine::automation {
namespace {

Json DumpScene(const Scene& scene) {
    Json objects = Json::array();
    for (const GameObject* root : scene.GetRootGameObjects())
        objects.push_back(DumpObject(*root));
    Json dumped;
    dumped["name"] = scene.name();
    dumped["objects"] = std::move(objects);
    return dumped;
}

}  // namespace

Json DumpObject(const GameObject& object) {
    Json components = Json::array();
    for (const auto& c : object.components()) {
        const Component& component = *c;
        // typeid on a reference to a polymorphic object yields its dynamic type, so the derived
        // component is named here rather than Component.
        if (component.alive()) components.push_back(DottedTypeName(typeid(component)));
    }
    Json children = Json::array();
    for (const Transform* child : object.transform()->children())
        children.push_back(DumpObject(*child->gameObject()));
    Json dumped;
    dumped["name"] = object.name();
    dumped["active"] = object.activeSelf();
    dumped["components"] = std::move(components);
    dumped["children"] = std::move(children);
    return dumped;
}

Json DumpScenes(const Engine& engine) {
    Json scenes = Json::array();
    for (const Scene& scene : engine.loadedScenes())
        scenes.push_back(DumpScene(scene));
    // loadedScenes() leaves this scene out, so objects moved by DontDestroyOnLoad appear only
    // through this line.
    scenes.push_back(DumpScene(engine.persistentScene()));
    return scenes;
}

}  // namespace engine::automation
