#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "game/combat/SkinData.h"

namespace engine {
class Rigidbody;
class SphereCollider;
class ParticleSystem;
class TextMesh;
}  // namespace engine

namespace CleanProject {

// One fighter: a body that hops, dashes on command, knocks the other fighter back on contact,
// charges a special with every hit and reports its fall. Its frame step is driven by the match
// set-up; its contact and trigger reactions come from the physics step.
class Player : public engine::Behaviour {
  public:
    // Set by the scene.
    bool _isPlayer = false;
    engine::Ref<engine::Transform> _tr;
    engine::Ref<engine::Transform> _name;
    engine::Ref<engine::Rigidbody> _rb;
    engine::Ref<engine::SphereCollider> _sphereCollider;
    engine::Ref<engine::GameObject> _eyes;
    engine::Ref<engine::ParticleSystem> _specialAttackPS;
    engine::Ref<engine::ParticleSystem> _specialReadyPS;
    std::vector<SkinData> _skinList;
    std::vector<engine::Ref<engine::Transform>> _hands;
    float _attackRate = 0.3f;
    std::string _groundTag;
    std::string _enemyTag;
    std::string _deathZone;

    // Hidden from the scene editor.
    bool onAttack = false;

    engine::Rigidbody* rb() const { return _rb.get(); }
    bool controlledByPlayer() const { return _isPlayer; }
    std::string name() const;
    const SkinData& currentSkinData() const { return _currentSkinData; }

    virtual void OnTick(float dt);
    void Strafe(int direction);
    void Damaged(engine::Vector3 dir, float force, float time);
    void SpecialReady();
    void DoSpecial();
    void EnableRandomSkin();
    void EnableSkin(int index);
    void SetName(const std::string& name);

    // Whether the fighter fell into the death zone while play was not live, since last asked;
    // the match set-up, which knows where it belongs, puts it back.
    bool TakeFallOutOfPlay();

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Read by the automation state and by tests.
    bool damaged() const { return _damaged; }
    int specialCounter() const { return _specialCounter; }
    bool specialReady() const { return _specialReady; }

    static constexpr int kHitsForSpecial = 7;
    static constexpr float kDashImpulse = 110;
    static constexpr float kBounceForce = 1500;
    static constexpr float kNormalPhysicsStep = 0.02f;
    static constexpr float kDamping = 0.85f;
    static constexpr float kPunchForce = 30;
    static constexpr float kBlastForce = 100;
    static constexpr float kBlastRadius = 7;
    static constexpr float kBodyRadius = 1.3f;

  protected:
    bool _damaged = false;
    float _attackTime = 0;
    float _damageTime = 0;
    int _specialCounter = 0;
    float _damageLength = 0.5f;
    SkinData _currentSkinData;
    bool _specialReady = false;

    void OnDisable() override;

  private:
    bool _specialInProgress = false;
    bool _fellOutOfPlay = false;
    void UpdateNameLabel();
    void Face(float dt);
    void Punch(Player& other);
};

}  // namespace CleanProject
