#pragma once

#include <vector>

#include "engine/core/FrameSubsystem.h"
#include "engine/core/Object.h"
#include "engine/ui/Layout.h"

namespace engine {

class Canvas;
class EventSystem;
class GraphicRaycaster;

// The interface's part of the frame: the current event system's pointer pass before Update.
// Also keeps the enabled canvases, raycasters and event systems of this run.
class UISubsystem final : public FrameSubsystem {
  public:
    static constexpr SubsystemOrder kOrder = SubsystemOrder::Interface;

    // The running engine's, created on first use.
    static UISubsystem& Get();
    // The running engine's if it has one yet; null otherwise (or with no engine at all).
    static UISubsystem* Find();

    void BeforeUpdate() override;

    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);
    void Add(GraphicRaycaster* raycaster);
    void Remove(GraphicRaycaster* raycaster);
    void Add(EventSystem* eventSystem);
    void Remove(EventSystem* eventSystem);

    // Enabled root canvases, the one drawn first first.
    std::vector<Canvas*> canvasesInDrawOrder() const;
    void CanvasesInDrawOrder(std::vector<Canvas*>& out) const;
    // Buffers for walks of the whole interface, kept so that a walk reuses the last one's
    // memory. Not for walks within walks.
    std::vector<Canvas*>& canvasScratch() { return canvasScratch_; }
    std::vector<UIElement>& elementScratch() { return elementScratch_; }
    // Enabled raycasters in the order they were enabled; a destroyed one reads null.
    const std::vector<Ref<GraphicRaycaster>>& raycasters() const { return raycasters_; }
    EventSystem* currentEventSystem() const;

  private:
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<GraphicRaycaster>> raycasters_;
    std::vector<Ref<EventSystem>> eventSystems_;
    std::vector<Canvas*> canvasScratch_;
    std::vector<UIElement> elementScratch_;
};

}  // namespace engine
