#pragma once
// What a collision hook is told about the other side.
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class Rigidbody;
class GameObject;

struct ContactInfo {
  glm::vec3 point{0};
  glm::vec3 normal{0};  // pointing toward the receiver
  float separation = 0;
};

struct Collision {
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // the other body, if any
  GameObject* gameObject = nullptr;
  glm::vec3 relativeVelocity{0};
  float impulse = 0;
  std::vector<ContactInfo> contacts;
};

}  // namespace engine
