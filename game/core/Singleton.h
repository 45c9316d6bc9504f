#pragma once

#include <cstdint>
#include <mutex>

#include "engine/core/Engine.h"
#include "engine/core/TypeName.h"

// One instance of T, found in the loaded scenes or created on first use, kept across scene
// loads; none once the app quits or the instance is destroyed.
template <class T>
class Singleton : public engine::Behaviour {
  public:
    static T* Instance() {
        ForgetEarlierRun();
        if (m_ShuttingDown) {
            engine::Debug::LogWarning("[Singleton] Instance '" + engine::TypeNameOf<T>() +
                                      "' already destroyed. Returning null.");
            return nullptr;
        }
        std::lock_guard<std::mutex> lock(m_Lock);
        if (!m_Instance) {
            m_Instance = engine::FindObjectOfType<T>();
            if (!m_Instance) {
                auto* holder = engine::GameObject::Create("");
                m_Instance = holder->AddComponent<T>();
                holder->SetName(engine::TypeNameOf<T>() + " (Singleton)");
                engine::DontDestroyOnLoad(holder);
            }
        }
        return m_Instance.get();
    }

  protected:
    void OnApplicationQuit() override { m_ShuttingDown = true; }
    void OnDestroy() override { m_ShuttingDown = true; }

  private:
    // The statics describe one run; a new engine (a new run, as in tests) starts them afresh.
    static void ForgetEarlierRun() {
        const std::uint64_t run = engine::Engine::Current().runId();
        if (m_Run == run) return;
        m_Run = run;
        m_ShuttingDown = false;
        m_Instance = nullptr;
    }

    inline static bool m_ShuttingDown = false;
    inline static std::mutex m_Lock;
    inline static engine::Ref<T> m_Instance;
    inline static std::uint64_t m_Run = 0;
};
