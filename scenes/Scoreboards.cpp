/*
 * Builds the two scoreboards and the main camera, which do not depend on each other. Each board is
 * a scaled object with four texts as its children, so the texts are placed in fractions of the
 * board. The root and all eight texts are returned in one Scoreboards value, through which the
 * caller reaches them.
 */
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "scenes/ArenaContent.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vector3;

// The position is multiplied by the board's scale of (9, 6, 0.5): {0, 0.15, -1} ends up 0.9 units
// above the board's centre and 0.5 units in front of it, towards the camera.
engine::TextMesh* Label(const char* name, GameObject* board, Vector3 at, int fontSize,
                        engine::Color color) {
    GameObject* go = GameObject::Create(name, board->transform());
    go->transform()->SetLocalPosition(at);
    auto* text = go->AddComponent<engine::TextMesh>();
    text->fontSize = fontSize;
    // The board is 6 units tall: its score a quarter of that.
    text->characterSize = 0.25f;
    text->SetColor(color);
    return text;
}

// With a width of 9 and centres at -10 and 10, the boards run from 5.5 to 14.5 units on either
// side, leaving 11 units clear between them.
GameObject* Board(const char* name, GameObject* root, float x, engine::Color color) {
    GameObject* board = GameObject::Create(name, root->transform());
    board->transform()->SetLocalPosition({x, 18, 8});
    board->transform()->SetLocalScale({9, 6, 0.5f});
    auto* mesh = board->AddComponent<engine::MeshRenderer>();
    mesh->color = color;
    return board;
}

}  // namespace

Scoreboards BuildScoreboards() {
    Scoreboards s;
    GameObject* root = GameObject::Create("Bigboards");
    s.root = root->transform();
    const engine::Color dim{1, 1, 1, 0.5f};
    GameObject* player = Board("PlayerBoard", root, -10, {0.93f, 0.33f, 0.24f, 1});
    s.playerScore = Label("PlayerScore", player, {0, 0.15f, -1}, 96, engine::Color::white());
    // The dim target and the white circle share one spot and size. The circle's -1.1 against -1
    // puts it 0.05 units nearer the camera after scaling, so it covers the target without lying in
    // the same plane.
    s.playerScoreCircleTarget = Label("PlayerScoreCircleTarget", player, {0, -0.25f, -1}, 96, dim);
    s.playerScoreCircle =
        Label("PlayerScoreCircle", player, {0, -0.25f, -1.1f}, 96, engine::Color::white());
    s.playerPoints = Label("PlayerPoints", player, {0, 0.38f, -1}, 72, engine::Color::white());
    GameObject* enemy = Board("EnemyBoard", root, 10, {0.40f, 0.40f, 0.42f, 1});
    s.enemyScore = Label("EnemyScore", enemy, {0, 0.15f, -1}, 96, engine::Color::white());
    s.enemyScoreCircleTarget = Label("EnemyScoreCircleTarget", enemy, {0, -0.25f, -1}, 96, dim);
    s.enemyScoreCircle =
        Label("EnemyScoreCircle", enemy, {0, -0.25f, -1.1f}, 96, engine::Color::white());
    s.enemyPoints = Label("EnemyPoints", enemy, {0, 0.38f, -1}, 72, engine::Color::white());
    return s;
}

engine::Camera* BuildCamera() {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    // The same position and tilt that BuildCameraRig gives the virtual camera under its pivot;
    // change them together, or the two views no longer start alike.
    go->transform()->SetPosition({0, 9, -42});
    go->transform()->SetEulerAngles({6, 0, 0});
    auto* camera = go->AddComponent<engine::Camera>();
    camera->fieldOfView = 60;
    return camera;
}

}  // namespace scenes
