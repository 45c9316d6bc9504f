/*
 * Mirrors registered bodies and colliders into a Bullet world, advances it and reports the pairs
 * that began to touch. Changes made between steps mostly set dirty flags, which Sync turns into
 * rebuilt Bullet objects just before the simulation runs. WriteBack then carries the poses of
 * dynamic bodies to their transforms, and RaiseEnterEvents compares this step's pairs with those
 * kept in touching_ from the step before. Each Bullet object points to a PhysicsProxy, which both
 * the pair filter and the contact collection use to get back to the components.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/TypeName.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

using bullet::FromBt;
using bullet::IsFinite;
using bullet::ToBt;

// The user pointer is set in AddStandalone for colliders and in the Rigidbody constructor for
// bodies. Null comes back for a null object or one without a proxy, and callers test for it.
const PhysicsProxy* ProxyOf(const btCollisionObject* object) {
    return object ? static_cast<const PhysicsProxy*>(object->getUserPointer()) : nullptr;
}

// Bullet scales velocity by (1 - damping)^step; this is the damping that makes that factor
// 1 / (1 + drag × step).
float DampingFor(float drag, double step) {
    if (drag <= 0) return 0;
    // With drag 1 and a step of 0.02, keep is 1 / 1.02 = 0.9804 and the damping is 1 - 0.9804^50 =
    // 0.628; Bullet then computes (1 - 0.628)^0.02, which is 0.9804 again. The step must be
    // positive, which FixedStep checks.
    const double keep = 1.0 / (1.0 + drag * step);
    return static_cast<float>(1.0 - std::pow(keep, 1.0 / step));
}

// Every pair in contact after a step.
struct Touch {
    // Ids are copied out of the colliders so that sorting and key building need not follow the
    // pointers.
    std::int64_t idA = 0, idB = 0;
    bool trigger = false;
    Collider* a = nullptr;  // the lower instance id
    Collider* b = nullptr;
    std::vector<ContactPoint> contacts;  // as seen by a
};

// Checked references, taken before any callback can destroy a collider.
struct Entered {
    Ref<Collider> a, b;
    // Index into Bullet::touches, taken after the sort, so it still names the same touch while the
    // callbacks run.
    std::size_t touch;
};

// The arenas hold a handful of bodies: pools of this size are never outgrown in play, and when
// they are Bullet takes the rest from the heap.
btDefaultCollisionConstructionInfo SmallWorldPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 64;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 64;
    return info;
}

}  // namespace

// Owns the Bullet objects and the buffers reused between steps. The world holds pointers to the
// dispatcher, broadphase, solver and configuration, so these must stay declared before it: they
// are then built earlier and destroyed later.
struct PhysicsWorld::Bullet {
    struct PairFilter final : btOverlapFilterCallback {
        // Replaces Bullet's group and mask test. Bullet asks when a pair is about to be added, not
        // again while the pair lasts, so an object whose proxy changes has to be taken out and
        // added again.
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            const PhysicsProxy* a = ProxyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
            const PhysicsProxy* b = ProxyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
            return a && b && PhysicsWorld::ShouldPair(*a, *b);
        }
    };

    // Initialised ahead of the Bullet members, so this call runs before any of them is
    // constructed.
    bool recycled = BulletMemoryRecycled();
    // Declared first so that it outlives the world that calls it.
    PairFilter filter;
    btDefaultCollisionConfiguration configuration{SmallWorldPools()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    Bullet() {
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Gravity reaches bodies through ApplyStepSettings, which reads gravity_, so the Bullet
        // world holds none itself.
        world.setGravity(btVector3(0, 0, 0));
        // Push overlapping bodies apart by position, never by velocity: a velocity fix of an
        // overlap grows as the step shrinks, so a landing in slow motion would fling a body
        // upward at dozens of units a second.
        world.getSolverInfo().m_splitImpulse = 1;
        // Bullet uses the split impulse once the contact distance is at or below this threshold.
        // Zero therefore covers every overlap, however shallow.
        world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
    }

    // Kept from step to step so that a step reuses their memory.
    std::vector<Touch> touches;  // the first touchCount are this step's
    // The vector does not shrink: entries past this count are left over from earlier steps and
    // keep their contact storage for reuse.
    std::size_t touchCount = 0;
    std::vector<PairKey> now;
    std::vector<Entered> entered;
    // One object serves all collision callbacks and is refilled for each side of a pair.
    Collision seen;
    std::vector<Collider*> triggers;  // of the body being rebuilt

    // The touch of that pair in this step, new or already begun.
    Touch& TouchOf(Collider* a, Collider* b, bool trigger);
};

PhysicsWorld::PhysicsWorld() : bt_(std::make_unique<Bullet>()) {}

// Both loops walk a copy, because each removal erases from the member list. The Bullet world is
// still alive here, since bt_ is destroyed only after this body has run.
PhysicsWorld::~PhysicsWorld() {
    // Components normally leave before the world goes; any left must not reach a dead world.
    for (Rigidbody* body : std::vector<Rigidbody*>(bodies_))
        RemoveBody(body);
    for (Collider* collider : std::vector<Collider*>(colliders_))
        RemoveCollider(collider);
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
    if (!IsFinite(gravity)) {
        Debug::LogError("Physics: a gravity that is not finite was refused");
        return;
    }
    // Reaches the bodies at the next step, when ApplyStepSettings reads it.
    gravity_ = gravity;
}

// The answer is the same whichever way round the two are given. A kinematic body against a static
// solid gives false, as neither is dynamic, but the same body against a static trigger gives true.
bool PhysicsWorld::ShouldPair(const PhysicsProxy& a, const PhysicsProxy& b) {
    if (!a.collides || !b.collides) return false;
    // A trigger's proxy carries its body too, so this keeps a body's triggers from overlapping its
    // own solids. Two static colliders both have a null body, which must not count as the same
    // one.
    if (a.body && a.body == b.body) return false;
    if (a.trigger || b.trigger) return a.body || b.body;
    return a.dynamic || b.dynamic;
}

// ---------------------------------------------------------------------------------------------
// Registration. Leaving is immediate, because the component and its Bullet objects may be
// destroyed right after; joining and every other change wait for the next step.

void PhysicsWorld::AddBody(Rigidbody* body) {
    // At most one body per game object may register, because RegisteredBodyOf and RebuildBody
    // match colliders to bodies by game object.
    for (const Rigidbody* other : bodies_) {
        if (other->gameObject() == body->gameObject()) {
            Debug::LogErrorf(
                "Rigidbody on '{}': the object already has a body in the world; "
                "this one is left out",
                body->name());
            // With no world set, the setters skip MarkDirty and OnDisable has nothing to remove.
            body->world_ = nullptr;
            return;
        }
    }
    bodies_.push_back(body);
    body->world_ = this;
    btRigidBody& b = *body->body_;
    // The Bullet body outlives its time in the world, so motion and forces left from an earlier
    // registration are cleared and the body starts at rest.
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    b.clearForces();
    // The largest version number stands for "nothing taken in yet": it differs from the
    // transform's own, so the pull below copies the pose.
    body->poseVersion_ = ~std::uint64_t{0};
    body->PullTransform();
    // Sync adds the body to Bullet. The rebuild also claims colliders on the same object that were
    // static until now.
    body->dirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody* body) {
    TakeOutOfBullet(body);
    for (Collider* c : colliders_) {
        if (c->body_ != body) continue;
        TakeOutOfBullet(c);
        c->body_ = nullptr;
        // The collider stays registered, so the next Sync rebuilds it as a static one.
        c->dirty_ = true;
        // A touch that goes on after the change counts as new and is reported again.
        ForgetPairsOf(c);
    }
    body->solids_.clear();
    // The placeholder goes in before the compound is destroyed, so the Bullet body is not left
    // pointing at a deleted shape.
    body->body_->setCollisionShape(body->placeholder_.get());
    body->compound_.reset();
    std::erase(bodies_, body);
    body->world_ = nullptr;
    body->dirty_ = false;
}

void PhysicsWorld::AddCollider(Collider* collider) {
    colliders_.push_back(collider);
    collider->world_ = this;
    collider->poseVersion_ = ~std::uint64_t{0};
    collider->dirty_ = true;
}

void PhysicsWorld::RemoveCollider(Collider* collider) {
    TakeOutOfBullet(collider);
    if (Rigidbody* body = collider->body_) {
        // Only a solid is part of the body's shape. Losing a trigger leaves the body in Bullet,
        // though it is still marked for a rebuild below.
        if (std::find(body->solids_.begin(), body->solids_.end(), collider) !=
            body->solids_.end()) {
            // The body's shape is made of this collider's: out of Bullet until it is rebuilt.
            TakeOutOfBullet(body);
            // The whole list goes, not just this collider; RebuildBody gathers the remaining
            // solids afresh from colliders_.
            body->solids_.clear();
            body->body_->setCollisionShape(body->placeholder_.get());
            body->compound_.reset();
        }
        body->dirty_ = true;
    }
    collider->body_ = nullptr;
    ForgetPairsOf(collider);
    std::erase(colliders_, collider);
    collider->world_ = nullptr;
    collider->dirty_ = false;
}

// Only a flag is set, so several changes between two steps cost a single rebuild.
void PhysicsWorld::MarkDirty(Rigidbody* body) {
    body->dirty_ = true;
}

void PhysicsWorld::MarkDirty(Collider* collider) {
    collider->dirty_ = true;
}

void PhysicsWorld::ForgetPairsOf(const Collider* collider) {
    const std::int64_t id = collider->GetInstanceID();
    // Erasing keeps the order of what remains, so touching_ stays sorted for the binary search in
    // RaiseEnterEvents.
    std::erase_if(touching_, [id](const PairKey& key) {
        return std::get<0>(key) == id || std::get<1>(key) == id;
    });
}

Collider* PhysicsWorld::ColliderOf(const PhysicsProxy& proxy, int childIndex) {
    // Tested first because a trigger carried by a body has both fields set, and the contact
    // belongs to the trigger.
    if (proxy.collider) return proxy.collider;
    if (!proxy.body) return nullptr;
    const std::vector<Collider*>& solids = proxy.body->solids_;
    // A lone solid is used without a compound, so the point's index is not a child index and is
    // ignored. With three solids, index 2 names the third, since children are added in solids_
    // order.
    if (solids.size() == 1) return solids.front();
    if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < solids.size()) {
        return solids[static_cast<std::size_t>(childIndex)];
    }
    return nullptr;
}

// Looks through bodies_ rather than at the collider's body_, which is set only by a rebuild and is
// still null for a collider that has just joined.
Rigidbody* PhysicsWorld::RegisteredBodyOf(const Collider* collider) const {
    for (Rigidbody* body : bodies_) {
        if (body->gameObject() == collider->gameObject()) return body;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Bringing Bullet up to date before a step

void PhysicsWorld::Sync() {
    // Body poses come first, because the rebuilds and the triggers further down copy them from the
    // Bullet bodies.
    for (Rigidbody* body : bodies_)
        body->PullTransform();

    for (Collider* c : colliders_) {
        Transform* t = c->transform();
        const std::uint64_t version = t->poseVersion();
        if (version != c->poseVersion_) {
            // Recorded even if the pose is refused below, so one bad pose is logged once and not
            // at every step.
            c->poseVersion_ = version;
            // Scale is built into the shape, so a new scale needs a new shape, while a plain move
            // only needs a new pose. A solid on a body needs nothing for a move, since the body
            // carries it.
            if (!c->shape_ || t->lossyScale() != c->shapeScale_) {
                c->shapeDirty_ = true;
                c->dirty_ = true;
            } else if (c->objectInWorld_ && !c->body_) {
                const Vector3 p = t->position();
                const Quaternion q = t->rotation();
                if (IsFinite(p) && IsFinite(q)) {
                    c->object_->setWorldTransform(bullet::Pose(p, q));
                } else {
                    Debug::LogErrorf(
                        "{} on '{}': the transform was given a pose that is not "
                        "finite; the collider stays where it was",
                        DottedTypeName(typeid(*c)), c->name());
                }
            }
        }
    }

    for (Collider* c : colliders_) {
        if (!c->dirty_) continue;
        // The body's shape is built from its colliders, so a dirty collider makes the whole body
        // dirty. RebuildBody clears the collider's own flag.
        if (Rigidbody* body = RegisteredBodyOf(c)) {
            body->dirty_ = true;
        } else {
            RebuildStatic(c);
        }
    }
    // Runs after the collider pass, so bodies marked there are rebuilt in this same Sync.
    for (Rigidbody* body : bodies_) {
        if (body->dirty_) RebuildBody(body);
    }
    // Triggers carried by a body are where the body is.
    for (Collider* c : colliders_) {
        // Solids of a body have no object of their own in Bullet, so this test leaves only
        // triggers.
        if (c->body_ && c->objectInWorld_) {
            c->object_->setWorldTransform(c->body_->body_->getWorldTransform());
        }
    }
}

void PhysicsWorld::TakeOutOfBullet(Rigidbody* body) {
    // Makes a second call harmless, so callers need not ask whether the object is in.
    if (!body->inBulletWorld_) return;
    bt_->world.removeRigidBody(body->body_.get());
    body->inBulletWorld_ = false;
}

void PhysicsWorld::TakeOutOfBullet(Collider* collider) {
    if (!collider->objectInWorld_) return;
    bt_->world.removeCollisionObject(collider->object_.get());
    collider->objectInWorld_ = false;
}

void PhysicsWorld::RebuildShape(Collider* collider) {
    const Vector3 scale = collider->transform()->lossyScale();
    // The assignment destroys the old shape, so callers first take out of Bullet whatever uses it.
    // The scale is kept for the comparison in Sync.
    collider->shape_ = collider->MakeShape(scale);
    collider->shapeScale_ = scale;
    collider->shapeDirty_ = false;
}

void PhysicsWorld::AddStandalone(Collider* collider, Rigidbody* body) {
    if (!collider->object_) {
        collider->object_ = std::make_unique<btCollisionObject>();
        collider->object_->setUserPointer(&collider->proxy_);
        // Bullet skips a pair when both objects are asleep, so this one is kept awake for good.
        collider->object_->forceActivationState(DISABLE_DEACTIVATION);
    }
    btCollisionObject& object = *collider->object_;
    object.setCollisionShape(collider->shape_.get());
    // Static even when a body carries it: the simulation does not move it, and Sync and WriteBack
    // set its pose instead.
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    // Bullet still finds the contacts of such an object but does not push anything apart because
    // of them.
    if (collider->isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    if (body) {
        object.setWorldTransform(body->body_->getWorldTransform());
    } else {
        Transform* t = collider->transform();
        const Vector3 p = t->position();
        const Quaternion q = t->rotation();
        // With a pose that is not finite the object keeps the transform it had, which is identity
        // for a new one.
        if (IsFinite(p) && IsFinite(q)) object.setWorldTransform(bullet::Pose(p, q));
    }
    // Filled in before the object is added, because adding it can already run the pair filter,
    // which reads the proxy.
    collider->proxy_ = PhysicsProxy{body, collider, collider->isTrigger_,
                                    body != nullptr && !body->isKinematic_, true};
    collider->body_ = body;
    // Group and mask let everything through, which leaves the decision to PairFilter.
    bt_->world.addCollisionObject(&object, btBroadphaseProxy::AllFilter,
                                  btBroadphaseProxy::AllFilter);
    collider->objectInWorld_ = true;
}

void PhysicsWorld::RebuildStatic(Collider* collider) {
    // Out before RebuildShape, which may delete the shape the object is using.
    TakeOutOfBullet(collider);
    if (collider->shapeDirty_ || !collider->shape_) RebuildShape(collider);
    AddStandalone(collider, nullptr);
    collider->dirty_ = false;
}

// Builds the Bullet body again from the colliders now on its game object. The btRigidBody itself
// is kept, so pose and velocity survive the rebuild.
void PhysicsWorld::RebuildBody(Rigidbody* body) {
    TakeOutOfBullet(body);
    body->solids_.clear();
    // Lets go of the old shapes first, since the compound and any collider shape may be destroyed
    // below.
    body->body_->setCollisionShape(body->placeholder_.get());
    body->compound_.reset();

    std::vector<Collider*>& triggers = bt_->triggers;
    triggers.clear();
    for (Collider* c : colliders_) {
        if (c->gameObject() != body->gameObject()) continue;
        // A collider that stood alone until now, as a static one or a trigger, leaves Bullet
        // before its shape or role changes.
        TakeOutOfBullet(c);
        if (c->shapeDirty_ || !c->shape_) RebuildShape(c);
        c->body_ = body;
        c->dirty_ = false;
        (c->isTrigger_ ? triggers : body->solids_).push_back(c);
    }

    btCollisionShape* shape = body->placeholder_.get();
    // A single solid lends its shape directly and only two or more need a compound. ColliderOf
    // relies on the same split.
    if (body->solids_.size() == 1) {
        shape = body->solids_.front()->shape_.get();
    } else if (body->solids_.size() > 1) {
        body->compound_ = std::make_unique<btCompoundShape>();
        for (Collider* c : body->solids_) {
            // Children follow the order of solids_, so a child index is also an index into
            // solids_.
            body->compound_->addChildShape(btTransform::getIdentity(), c->shape_.get());
        }
        shape = body->compound_.get();
    }

    btRigidBody& b = *body->body_;
    b.setCollisionShape(shape);
    int flags = b.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (body->isKinematic_) {
        b.setMassProps(0, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        btVector3 inertia(0, 0, 0);
        // Without solids this is the placeholder sphere: for mass 1 the inertia is 0.4 × 1 × 0.5²
        // = 0.1 about each axis.
        shape->calculateLocalInertia(body->mass_, inertia);
        b.setMassProps(body->mass_, inertia);
    }
    // After the mass: a zero mass marks the body static, which a kinematic body is not.
    b.setCollisionFlags(flags);
    // Carries the new local inertia over to the world-space tensor, which also depends on the
    // current orientation.
    b.updateInertiaTensor();
    // Set before the body is added, as the filter reads it. Without solids, collides is false, so
    // the placeholder pairs with nothing while the body can still move.
    body->proxy_ = PhysicsProxy{body, nullptr, false, !body->isKinematic_, !body->solids_.empty()};
    bt_->world.addRigidBody(&b, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    body->inBulletWorld_ = true;
    body->dirty_ = false;

    // Triggers come after the body because they copy its pose. They stay out of the compound so
    // that they can overlap without pushing.
    for (Collider* trigger : triggers)
        AddStandalone(trigger, body);
}

// Applied afresh each step, since damping depends on the step length and the drag setters only
// store their value. It must follow Sync: Bullet turns the gravity into a force using the mass set
// in RebuildBody.
void PhysicsWorld::ApplyStepSettings(Rigidbody* body, double step) {
    btRigidBody& b = *body->body_;
    b.setDamping(DampingFor(body->drag_, step), DampingFor(body->angularDrag_, step));
    b.setGravity(body->useGravity_ ? ToBt(gravity_) : btVector3(0, 0, 0));
}

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::FixedStep(double fixedDeltaTime) {
    // Written as a negated comparison so that NaN is refused as well. Such a step does nothing at
    // all, not even Sync.
    if (!(fixedDeltaTime > 0) || !std::isfinite(fixedDeltaTime)) return;
    Sync();
    for (Rigidbody* body : bodies_)
        ApplyStepSettings(body, fixedDeltaTime);
    // No sub-stepping: exactly one Bullet step of exactly the fixed step.
    bt_->world.stepSimulation(static_cast<btScalar>(fixedDeltaTime), 0);
    // Before the events, so that callbacks find the transforms at their new poses.
    WriteBack();
    RaiseEnterEvents();
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* body : bodies_) {
        // A kinematic body is left out, because its transform is the source of its pose.
        if (body->inBulletWorld_ && body->proxy_.dynamic) body->PushTransform();
    }
    for (Collider* c : colliders_) {
        if (!c->body_) continue;
        // The pose just written is the body's own doing, not a move by code.
        c->poseVersion_ = c->transform()->poseVersion();
        if (c->objectInWorld_) c->object_->setWorldTransform(c->body_->body_->getWorldTransform());
    }
}

namespace {

// Calls one object's active behaviours, reporting a callback that throws and going on.
template <class F>
void Tell(const Ref<Collider>& self, const Ref<Collider>& other, const char* callback, F&& call) {
    // Walks by index and looks everything up again each round, because a callback may change the
    // component list, disable the collider or destroy either side.
    for (std::size_t i = 0;; ++i) {
        Collider* s = self.get();
        if (!s || !other.get() || !s->isActiveAndEnabled()) return;
        const auto& components = s->gameObject()->components();
        if (i >= components.size()) return;
        auto* behaviour = TypeMatch<Behaviour>(components[i].get());
        if (!behaviour || !behaviour->isActiveAndEnabled()) continue;
        try {
            call(*behaviour);
        } catch (const std::exception& e) {
            Debug::LogErrorf("{} in {}.{} on '{}': {}", DottedTypeName(typeid(e)),
                             DottedTypeName(typeid(*behaviour)), callback, behaviour->name(),
                             e.what());
        }
    }
}

void DescribeCollision(Collision& collision, Collider& other, Rigidbody* otherBody,
                       const std::vector<ContactPoint>& contacts, bool flip) {
    collision.collider = &other;
    collision.gameObject = other.gameObject();
    collision.transform = other.transform();
    collision.rigidbody = otherBody;
    collision.contacts.assign(contacts.begin(), contacts.end());
    // The contacts are stored as seen by the lower id. For the other side only the normal turns,
    // say from (0, 1, 0) to (0, -1, 0); point and separation are the same for both.
    if (flip) {
        for (ContactPoint& c : collision.contacts)
            c.normal = -c.normal;
    }
}

}  // namespace

// Joins contact points from several manifolds into one entry per pair. The reference holds only
// until the next call, which may grow the vector.
Touch& PhysicsWorld::Bullet::TouchOf(Collider* a, Collider* b, bool trigger) {
    for (std::size_t i = 0; i < touchCount; ++i) {
        Touch& t = touches[i];
        if (t.a == a && t.b == b && t.trigger == trigger) return t;
    }
    if (touchCount == touches.size()) touches.emplace_back();
    Touch& t = touches[touchCount++];
    t.idA = a->GetInstanceID();
    t.idB = b->GetInstanceID();
    t.trigger = trigger;
    t.a = a;
    t.b = b;
    // A reused slot still holds the contacts of an earlier step.
    t.contacts.clear();
    return t;
}

void PhysicsWorld::CollectTouches() {
    bt_->touchCount = 0;
    for (int i = 0; i < bt_->dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = bt_->dispatcher.getManifoldByIndexInternal(i);
        const PhysicsProxy* p0 = ProxyOf(manifold->getBody0());
        const PhysicsProxy* p1 = ProxyOf(manifold->getBody1());
        if (!p0 || !p1) continue;
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            // Bullet also keeps points across a small gap. With the offset of 0.01, a distance of
            // 0.005 or -0.1 counts as touching and 0.015 does not.
            if (point.getDistance() > kContactOffset) continue;
            Collider* c0 = ColliderOf(*p0, point.m_index0);
            Collider* c1 = ColliderOf(*p1, point.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            // The lower id always comes first, so a pair has the same key however Bullet orders
            // it: ids 12 and 7 are stored with 7 as a.
            const bool swap = c1->GetInstanceID() < c0->GetInstanceID();
            Touch& touch = bt_->TouchOf(swap ? c1 : c0, swap ? c0 : c1, p0->trigger || p1->trigger);
            // Bullet's normal points from body 1 toward body 0.
            Vector3 normal = FromBt(point.m_normalWorldOnB);
            if (swap) normal = -normal;
            const Vector3 at =
                (FromBt(point.getPositionWorldOnA()) + FromBt(point.getPositionWorldOnB())) * 0.5f;
            touch.contacts.push_back(ContactPoint{at, normal, point.getDistance()});
        }
    }
    // A stable order for the callbacks, whatever order Bullet keeps its manifolds in.
    std::sort(bt_->touches.begin(),
              bt_->touches.begin() + static_cast<std::ptrdiff_t>(bt_->touchCount),
              [](const Touch& x, const Touch& y) {
                  // The same order in which PairKey compares, so the keys built from it are
                  // already sorted when they become touching_.
                  return std::tie(x.idA, x.idB, x.trigger) < std::tie(y.idA, y.idB, y.trigger);
              });
}

void PhysicsWorld::RaiseEnterEvents() {
    CollectTouches();
    std::vector<PairKey>& now = bt_->now;
    std::vector<Entered>& entered = bt_->entered;
    now.clear();
    entered.clear();
    for (std::size_t i = 0; i < bt_->touchCount; ++i) {
        const Touch& t = bt_->touches[i];
        PairKey key{t.idA, t.idB, t.trigger};
        // touching_ still holds the previous step's pairs here. A box that lands and rests for
        // three steps is missing from it only on the first, so it is reported once.
        if (!std::binary_search(touching_.begin(), touching_.end(), key)) {
            entered.push_back(Entered{t.a, t.b, i});
        }
        now.push_back(key);
    }
    // Before the callbacks, which may take colliders out and so forget their pairs.
    touching_.swap(now);

    for (const Entered& e : entered) {
        const Ref<Collider>& a = e.a;
        const Ref<Collider>& b = e.b;
        const Touch& t = bt_->touches[e.touch];
        if (t.trigger) {
            // The reference is followed only inside the call, after Tell has checked that both
            // colliders still exist.
            Tell(a, b, "OnTriggerEnter", [&](Behaviour& x) { x.OnTriggerEnter(*b); });
            Tell(b, a, "OnTriggerEnter", [&](Behaviour& x) { x.OnTriggerEnter(*a); });
            continue;
        }
        if (a && b) {
            // The body is read now rather than at collection, so one removed by an earlier
            // callback shows up as null.
            DescribeCollision(bt_->seen, *b, b->body_, t.contacts, false);
            Tell(a, b, "OnCollisionEnter", [this](Behaviour& x) { x.OnCollisionEnter(bt_->seen); });
        }
        // Tested again because the callbacks just made may have destroyed either collider.
        if (a && b) {
            DescribeCollision(bt_->seen, *a, a->body_, t.contacts, true);
            Tell(b, a, "OnCollisionEnter", [this](Behaviour& x) { x.OnCollisionEnter(bt_->seen); });
        }
    }
    entered.clear();  // lets go of the references
}

// ---------------------------------------------------------------------------------------------

PhysicsWorld& Physics::world() {
    // Looked up on each call, so no pointer to a world is kept beyond its engine.
    return Engine::Current().Subsystem<PhysicsWorld>();
}

Vector3 Physics::gravity() {
    return world().gravity();
}

void Physics::SetGravity(Vector3 gravity) {
    world().SetGravity(gravity);
}

}  // namespace engine
