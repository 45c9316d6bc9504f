/*
 * Works out where interface objects lie on the screen and what their canvas groups allow, afresh
 * from the hierarchy at each call. A placement starts at the outermost canvas and goes down from
 * parent to child, multiplying scales and adding pivot offsets; group states are folded in the
 * same direction. LayOutCanvas does both for a whole canvas in one walk, while PlacementOf and
 * GroupStateOf do it for a single object by way of its ancestors. Both routes use the same
 * ChildPlacement and ApplyGroups, which keeps drawing positions and single queries in agreement.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Rect Placement::screenRect() const {
    // A negative size has to become zero before the corners are sorted below, or a width of -10
    // would come out as an area 10 wide.
    const float width = std::max(rect.width, 0.0f);
    const float height = std::max(rect.height, 0.0f);
    // With origin 100, scale -2, rect.x 0 and width 10, x0 is 100 and x1 is 80, so the element
    // covers 80 to 100.
    const float x0 = origin.x + scale.x * rect.x;
    const float x1 = origin.x + scale.x * (rect.x + width);
    const float y0 = origin.y + scale.y * rect.y;
    const float y1 = origin.y + scale.y * (rect.y + height);
    // A negative scale mirrors the element; it still covers the same pixels.
    return Rect::MinMax(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
}

namespace ui {
namespace {

// What layout needs of an object, in one look at its components. The types are final, so an
// exact type test is enough, and it is far cheaper than a cast in a walk that runs every frame.
struct LayoutParts {
    const RectTransform* rectTransform = nullptr;
    const Canvas* canvas = nullptr;
    // Tells only that calling ApplyGroups is worthwhile; whether the groups are enabled is decided
    // there.
    bool hasGroup = false;
};

LayoutParts PartsOf(const GameObject& object) {
    LayoutParts parts;
    for (const auto& component : object.components()) {
        const std::type_info& type = typeid(*component);
        if (type == typeid(RectTransform)) {
            if (!parts.rectTransform) {
                parts.rectTransform = static_cast<const RectTransform*>(component.get());
            }
        } else if (type == typeid(Canvas)) {
            if (!parts.canvas) parts.canvas = static_cast<const Canvas*>(component.get());
        } else if (type == typeid(CanvasGroup)) {
            parts.hasGroup = true;
        }
    }
    return parts;
}

// Without a RectTransform the child takes over the parent's rectangle, and its local position
// alone moves its pivot.
Placement ChildPlacement(const Placement& parent, const Transform& child, const RectTransform* rt) {
    const Vector3 local = child.localPosition();
    const Vector3 scale = child.localScale();
    const Vector2 pivot =
        (rt ? rt->PivotWithin(parent.rect) : Vector2{}) + Vector2{local.x, local.y};
    Placement p;
    p.rect = rt ? rt->RectWithin(parent.rect) : parent.rect;
    // The pivot is in the parent's units, so the parent's scale applies and not the child's: a
    // parent origin of 540, scale 2 and pivot 10 give 560. The child's scale affects only what
    // lies inside it.
    p.origin = parent.origin + Scale(parent.scale, pivot);
    p.scale = Scale(parent.scale, {scale.x, scale.y});
    return p;
}

void LayOut(const Transform& transform, const Placement& placement, GroupState groups,
            std::size_t first, std::vector<UIElement>& out) {
    // Depth counts from this walk's own start, since out may already hold elements: with first at
    // 5 and 7 elements present, the new one gets depth 2. Adding the parent before its children
    // gives it the lower depth.
    out.push_back(UIElement{transform.gameObject(), placement, placement.screenRect(), groups,
                            static_cast<int>(out.size() - first)});
    for (const Transform* child : transform.children()) {
        const GameObject& object = *child->gameObject();
        // Checking the object's own flag is enough, because the walk starts at an active canvas
        // and never enters an inactive branch.
        if (!object.activeSelf()) continue;
        const LayoutParts parts = PartsOf(object);
        if (parts.canvas && !parts.canvas->enabled()) continue;
        LayOut(*child, ChildPlacement(placement, *child, parts.rectTransform),
               parts.hasGroup ? ApplyGroups(groups, object) : groups, first, out);
    }
}

}  // namespace

Placement CanvasPlacement(const Canvas& canvas) {
    const float factor = canvas.scaleFactor();
    const Vector2 size = canvas.size();
    const Vector3 lossy = canvas.transform()->lossyScale();
    Placement p;
    // The rectangle is centred on zero so that scaling works about the screen's centre. A 1080 x
    // 1920 screen at factor 2 gives {-270, -480, 540, 960} around origin (540, 960), which covers
    // exactly the screen.
    p.rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    p.origin = {static_cast<float>(Screen::width()) * 0.5f,
                static_cast<float>(Screen::height()) * 0.5f};
    p.scale = {factor * lossy.x, factor * lossy.y};
    return p;
}

Placement ChildPlacement(const Placement& parent, const Transform& child) {
    return ChildPlacement(parent, child, PartsOf(*child.gameObject()).rectTransform);
}

namespace {

// Worked down from top, the transform of the outermost canvas above (null: from the top of the
// hierarchy), by recursion rather than a list of the ancestors.
Placement PlacementBelow(const Transform& transform, const Transform* top) {
    // The canvas placement replaces the usual parent step, so nothing above the outermost canvas
    // is visited. With a null top this never matches, and the recursion ends at the parentless
    // transform with an empty rectangle at scale 1.
    if (&transform == top) return CanvasPlacement(*top->gameObject()->GetComponent<Canvas>());
    const Transform* parent = transform.parent();
    const Placement above = parent ? PlacementBelow(*parent, top) : Placement{{}, {}, {1, 1}};
    return ui::ChildPlacement(above, transform);
}

}  // namespace

Placement PlacementOf(const Transform& transform) {
    const Transform* top = nullptr;
    for (const Transform* t = &transform; t; t = t->parent()) {
        // The climb goes on after a match, so the outermost canvas is the one that remains.
        if (t->gameObject()->GetComponent<Canvas>()) top = t;
    }
    return PlacementBelow(transform, top);
}

Canvas* RootCanvasOf(const GameObject& object) {
    Canvas* root = nullptr;
    for (const Transform* t = object.transform(); t; t = t->parent()) {
        if (Canvas* canvas = t->gameObject()->GetComponent<Canvas>()) root = canvas;
    }
    return root;
}

GroupState ApplyGroups(GroupState state, const GameObject& object) {
    for (const auto& component : object.components()) {
        const auto* group = TypeMatch<const CanvasGroup>(component.get());
        if (!group || !group->alive() || !group->enabled()) continue;
        // The reset must come before this group's own values are applied, or they would be lost
        // with those inherited.
        if (group->ignoreParentGroups()) state = GroupState{};
        // Nested groups of alpha 0.5 and 0.5 leave 0.25.
        state.alpha *= group->alpha();
        state.interactable = state.interactable && group->interactable();
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts();
    }
    return state;
}

// Outermost group first, by recursion rather than a list of the ancestors.
GroupState GroupStateOf(const GameObject& object) {
    const Transform* parent = object.transform()->parent();
    // The parent's state has to be complete before this object's groups are applied, so that one
    // ignoring its parents can discard it.
    return ApplyGroups(parent ? GroupStateOf(*parent->gameObject()) : GroupState{}, object);
}

void LayOutCanvas(const Canvas& canvas, std::vector<UIElement>& out) {
    // An inner canvas adds nothing here because the walk of the outer one already covers it;
    // otherwise its elements would be listed twice.
    if (!canvas.isActiveAndEnabled() || !canvas.isRootCanvas()) return;
    // The starting state includes groups on the canvas object and above it, as LayOut applies only
    // those of the children.
    LayOut(*canvas.transform(), CanvasPlacement(canvas), GroupStateOf(*canvas.gameObject()),
           out.size(), out);
}

}  // namespace ui
}  // namespace engine
