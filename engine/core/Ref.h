#pragma once
// Checked references: a Ref reads as empty once its target is destroyed, so nothing that outlives
// a scene change or a destroy can reach freed memory.
#include <memory>

namespace engine {

/// Shared by an object and every Ref to it; the object marks it dead when it goes away.
struct LifeToken {
  bool alive = true;
};

/// Base of everything a Ref can point at (GameObject and Component).
class Referable {
 public:
  Referable() : token_(std::make_shared<LifeToken>()) {}
  Referable(const Referable&) = delete;
  Referable& operator=(const Referable&) = delete;
  virtual ~Referable() { token_->alive = false; }
  const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

 private:
  std::shared_ptr<LifeToken> token_;
};

/// A handle to a GameObject or Component owned elsewhere. Resolve it every time it is used.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { reset(target); }
  template <class U>
  Ref(const Ref<U>& other) {
    reset(other.get());
  }

  void reset(T* target = nullptr) {
    ptr_ = target;
    token_ = target ? static_cast<const Referable*>(target)->lifeToken() : nullptr;
  }
  T* get() const { return (token_ && token_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> token_;
};

}  // namespace engine
