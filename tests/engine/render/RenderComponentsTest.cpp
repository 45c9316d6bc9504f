/*
 * Runs particle systems and cameras inside the engine fixture and checks their public state after
 * a set number of frames. Particle tests start a system with Play, let frames pass and tell
 * emitting apart from playing, which lasts while particles are alive. Camera tests check how the
 * main camera is chosen and where a world point lands on the screen.
 */
#include <gmock/gmock.h>

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;

namespace {

class RenderComponentsTest : public testing_support::EngineTest {};

TEST_F(RenderComponentsTest, ABurstPlaysOutAndEnds) {
    auto* ps = GameObject::Create("sparks")->AddComponent<engine::ParticleSystem>();
    ps->burstCount = 10;
    ps->startLifetime = 0.5f;
    ps->duration = 0.2f;
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    EXPECT_TRUE(ps->isEmitting());
    // The burst is out as soon as Play returns, before a frame has run.
    EXPECT_EQ(ps->particles().size(), 10u);
    // At 60 frames a second 15 frames are 0.25 s: past the 0.2 s duration, short of the 0.5 s
    // lifetime. The next 20 bring it to about 0.58 s, when the burst has died.
    Frames(15);  // past the duration: no more emission, particles still alive
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    Frames(20);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(RenderComponentsTest, ALoopingStreamRunsUntilStopped) {
    auto* ps = GameObject::Create("ready")->AddComponent<engine::ParticleSystem>();
    ps->loop = true;
    ps->burstCount = 0;
    ps->ratePerSecond = 30;
    ps->Play();
    Frames(120);
    EXPECT_TRUE(ps->isEmitting());
    // Two seconds at 30 a second give about 60 births. The bound is loose because the lifetime is
    // left at its default.
    EXPECT_GT(ps->particles().size(), 20u);
    ps->Stop();
    // Stop ends emission, and these frames let the particles still alive run out.
    Frames(120);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(RenderComponentsTest, TheMainCameraIsTheFirstEnabledOneTaggedSo) {
    EXPECT_EQ(engine::Camera::main(), nullptr);
    // Made first but untagged, so it must not be picked, even once the tagged camera is disabled.
    GameObject::Create("ui camera")->AddComponent<engine::Camera>();
    GameObject* go = GameObject::Create("camera");
    go->SetTag("MainCamera");
    auto* cam = go->AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::main(), cam);
    cam->SetEnabled(false);
    EXPECT_EQ(engine::Camera::main(), nullptr);
}

TEST_F(RenderComponentsTest, APointAheadOfTheCameraLandsMidScreen) {
    auto* cam = GameObject::Create("camera")->AddComponent<engine::Camera>();
    cam->transform()->SetPosition({0, 0, -10});
    const engine::Vector3 p = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_FLOAT_EQ(p.x, 540);
    EXPECT_FLOAT_EQ(p.y, 960);
    // z is the distance ahead of the camera, from -10 to 0, while x and y are pixels.
    EXPECT_FLOAT_EQ(p.z, 10);
}

}  // namespace
