#pragma once

#include <vector>

namespace engine {

class GameObject;
class Object;
class Transform;
struct Template;

// The object operations of common engines, usable unqualified from game code.
GameObject* Instantiate(const Template& tmpl, Transform* parent = nullptr);
void Destroy(Object* object, double delay = 0);
void DestroyImmediate(Object* object);
void DontDestroyOnLoad(GameObject* object);
template <class T>
T* FindObjectOfType();
// Every active one, in creation order.
template <class T>
std::vector<T*> FindObjectsOfType();

}  // namespace engine
