#pragma once

#include "engine/core/Template.h"

// The four screens the screen manager makes, each laid out on the 1080 x 1920 reference so that
// it reads on a tall phone and on a wide window alike.
namespace scenes {

engine::Template MenuScreenTemplate();
engine::Template PreloadedScreenTemplate();
engine::Template GameScreenTemplate();
engine::Template ResultScreenTemplate();

}  // namespace scenes
