#include "game/combat/Player.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "game/core/GameEvents.h"
#include "game/core/GameplayEvents.h"
#include "game/debug/DebugOptions.h"
#include "game/util/Courutines.h"
#include "game/util/ListExtensions.h"

namespace CleanProject {
namespace {

using engine::Quaternion;
using engine::Vector3;

float Now() {
    return static_cast<float>(engine::Time::time());
}

// The label keeps its size on screen: scale 1 at 50 units from the camera.
constexpr float kLabelScalePerUnit = 0.02f;
constexpr float kFastSideways = 11;
constexpr float kTurnBackRate = 3;
constexpr float kTurnSidewaysRate = 111;

}  // namespace

std::string Player::name() const {
    if (!_name) return {};
    auto* label = _name->gameObject()->GetComponent<engine::TextMesh>();
    return label ? label->text() : std::string();
}

void Player::SetName(const std::string& name) {
    if (!_name) return;
    if (auto* label = _name->gameObject()->GetComponent<engine::TextMesh>()) label->SetText(name);
}

void Player::OnTick(float dt) {
    UpdateNameLabel();
    if (GameEvents::cantPlay()) return;
    const float now = Now();
    if (now > _attackTime + _attackRate && onAttack) onAttack = false;
    if (now > _damageTime + _damageLength && _damaged) {
        _damaged = false;
        if (_eyes) _eyes->SetActive(false);
    }
    Vector3 v = _rb->velocity();
    if (v.x != 0 && !_damaged) {
        v.x *= kDamping;
        _rb->SetVelocity(v);
    }
    Face(dt);
}

void Player::UpdateNameLabel() {
    engine::Transform* label = _name.get();
    if (!label) return;
    label->gameObject()->SetActive(DebugOptions::_guiIsEnabled);
    label->SetRotation(Quaternion::identity());
    const engine::Camera* camera = engine::Camera::main();
    const Vector3 from = camera ? camera->transform()->position() : Vector3{};
    const float distance = Vector3::Distance(from, _tr->position());
    label->SetLocalScale(Vector3::one() * (distance * kLabelScalePerUnit));
}

void Player::Face(float dt) {
    const float vx = _rb->velocity().x;
    const bool sideways = std::fabs(vx) >= kFastSideways || _damaged;
    const Quaternion target =
        sideways ? Quaternion::Euler(0, vx < 0 ? -90.0f : 90.0f, 0) : Quaternion::Euler(0, 180, 0);
    const float rate = sideways ? kTurnSidewaysRate : kTurnBackRate;
    _rb->SetRotation(Quaternion::Lerp(_rb->rotation(), target, std::min(rate * dt, 1.0f)));
}

void Player::Strafe(int direction) {
    if (onAttack || _damaged) return;
    onAttack = true;
    _attackTime = Now();
    _rb->SetVelocity(Vector3::zero());
    _rb->AddForce({kDashImpulse * static_cast<float>(direction), 0, 0}, engine::ForceMode::Impulse);
    if (_isPlayer && gameObject()->activeInHierarchy()) {
        GameplayEvents::OnStrafe(direction, _rb->position());
        GameplayEvents::Haptic(0.5f);
    }
}

void Player::Damaged(Vector3 dir, float force, float time) {
    if (_eyes) _eyes->SetActive(true);
    _damaged = true;
    _damageTime = Now() + time;
    _rb->SetVelocity(Vector3::zero());
    _rb->AddForce(dir * force, engine::ForceMode::Impulse);
    // The spin belongs to the body, so a new hit kills only the body's tweens: the referee's
    // growth after a respawn runs on the fighter's transform, and a hit that cut it short would
    // leave the fighter at whatever size it had reached, for the rest of the run.
    engine::Rigidbody* body = _rb.get();
    engine::Tween::Kill(body);
    engine::Tween::Rotate(
        body, [body] { return body->rotation(); },
        [body](const Quaternion& q) { body->SetRotation(q); }, {0, 0, 1080}, 1,
        engine::RotateMode::WorldAxisAdd);
}

void Player::OnCollisionEnter(const engine::Collision& collision) {
    if (GameEvents::cantPlay()) return;
    engine::GameObject* other = collision.gameObject;
    if (other->CompareTag(_groundTag)) {
        _rb->SetVelocity(Vector3::zero());
        // The bounce force acts over one physics step of normal speed. Given as the impulse it
        // makes, so that a landing in slow motion, where steps are a hundred times shorter,
        // still bounces the fighter instead of leaving it on the floor for good.
        _rb->AddForce({0, kBounceForce * kNormalPhysicsStep, 0}, engine::ForceMode::Impulse);
    }
    if (other->CompareTag(_enemyTag) && onAttack) {
        if (Player* opponent = other->GetComponent<Player>()) Punch(*opponent);
    }
}

void Player::Punch(Player& other) {
    if (!_hands.empty()) {
        engine::Transform* fist = NorboExtension::Random::Extensions::RandomFromList(_hands).get();
        if (fist) {
            engine::Tween::Scale(fist, Vector3::one(), 0.1f)
                .SetEase(engine::Ease::OutElastic)
                .OnComplete([ref = engine::Ref<engine::Transform>(fist)] {
                    if (ref) engine::Tween::Scale(ref.get(), Vector3::zero(), 0.3f).SetDelay(0.2f);
                });
        }
    }
    const Vector3 otherPosition = other.transform()->position();
    other.Damaged((otherPosition - transform()->position()).normalized(), kPunchForce, 0);
    const Vector3 effect =
        otherPosition + Vector3{0, 1, 0} + other.transform()->forward() - Vector3{0, 0, 1};
    GameplayEvents::OnPunch(this, effect);
    GameplayEvents::Haptic(1);
    ++_specialCounter;
    if (_isPlayer) GameplayEvents::PlayerSpecialProgress(_specialCounter, kHitsForSpecial);
    // Hits landed while hanging for a blast count toward the next special, which cannot start
    // before this one has ended.
    if (_specialCounter >= kHitsForSpecial && !_specialInProgress) SpecialReady();
    _rb->SetVelocity(Vector3::zero());
}

void Player::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* volume = other.gameObject();
    if (GameEvents::cantPlay()) {
        // Out of play a fall eliminates no one, yet the fighter must not fall for ever: the
        // AI's one dash in a menu pushes both off the arena, and nothing else stops them.
        if (volume->CompareTag(_deathZone)) _fellOutOfPlay = true;
        return;
    }
    if (volume->CompareTag(_deathZone)) {
        GameplayEvents::PlayerEliminated(this);
        GameplayEvents::Slowmotion(5);
    }
    if (volume->CompareTag(_enemyTag)) {
        if (Player* opponent = volume->GetComponent<Player>()) {
            const Vector3 dir =
                (opponent->transform()->position() - transform()->position()).normalized();
            opponent->Damaged(dir, kBlastForce, 1);
        }
    }
}

bool Player::TakeFallOutOfPlay() {
    return std::exchange(_fellOutOfPlay, false);
}

void Player::SpecialReady() {
    _specialReady = true;
    if (_specialReadyPS) _specialReadyPS->Play();
    if (_isPlayer) GameplayEvents::PlayerSpecialReady();
}

void Player::DoSpecial() {
    if (!_specialReady) return;
    _specialCounter = 0;
    if (_specialReadyPS) _specialReadyPS->Stop();
    _specialReady = false;
    _rb->SetUseGravity(false);
    _rb->SetIsKinematic(true);
    _rb->SetVelocity(Vector3::zero());
    if (_specialAttackPS) _specialAttackPS->Play();
    _specialInProgress = true;
    using NorboExtension::Courutines::Extensions;
    Extensions::Delay(this, 1.9f, [this] {
        _sphereCollider->SetRadius(kBlastRadius);
        _sphereCollider->SetIsTrigger(true);
        GameplayEvents::Haptic(3);
        Extensions::Delay(this, 0.1f, [this] {
            _rb->SetUseGravity(true);
            _sphereCollider->SetRadius(kBodyRadius);
            _sphereCollider->SetIsTrigger(false);
            _rb->SetIsKinematic(false);
            _specialInProgress = false;
        });
    });
}

void Player::OnDisable() {
    // Hiding the fighter ends the special's routines; without this it would come back with a
    // blast-sized trigger for a body.
    if (!_specialInProgress) return;
    _specialInProgress = false;
    _sphereCollider->SetRadius(kBodyRadius);
    _sphereCollider->SetIsTrigger(false);
    // Nor would it fall again when the referee drops it back in after a fall during its blast:
    // it would hang where it respawned, out of everyone's reach, and the level would never end.
    _rb->SetUseGravity(true);
    _rb->SetIsKinematic(false);
}

void Player::EnableRandomSkin() {
    for (const SkinData& s : _skinList) {
        if (s.skin()) s.skin()->SetActive(false);
    }
    if (_skinList.empty()) return;
    _currentSkinData = NorboExtension::Random::Extensions::RandomFromList(_skinList);
    if (_currentSkinData.skin()) _currentSkinData.skin()->SetActive(true);
}

void Player::EnableSkin(int index) {
    for (const SkinData& s : _skinList) {
        if (s.skin()) s.skin()->SetActive(false);
    }
    if (index < 0 || index >= static_cast<int>(_skinList.size())) {
        engine::Debug::LogErrorf("fighter '{}' has no look {}", gameObject()->name(), index);
        return;
    }
    _currentSkinData = _skinList[static_cast<std::size_t>(index)];
    if (_currentSkinData.skin()) _currentSkinData.skin()->SetActive(true);
}

}  // namespace CleanProject
