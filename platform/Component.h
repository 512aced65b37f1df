#pragma once
// The roots of the class tree: TObject (class name), TPersistent (Assign) and
// TComponent (owner, name, tag). An owner destroys the components it owns, newest
// first, when it is destroyed itself.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ondrova::platform {

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
  virtual std::string ClassName() const { return "TObject"; }
};

class TPersistent : public TObject {
 public:
  std::string ClassName() const override { return "TPersistent"; }
};

class TComponent : public TPersistent {
 public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;
  std::string ClassName() const override { return "TComponent"; }

  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const { return components_.at(index); }

  const std::string& Name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }

  // Expires when the component is destroyed; work queued for later holds one of these
  // so that it never reaches a component that is gone.
  std::weak_ptr<void> LifeToken() const { return life_; }

 protected:
  // Destroys the owned components now (newest first). Classes whose owned components
  // must go before their own state call it from their destructor.
  void DestroyComponents();

 private:
  TComponent* owner_;
  std::vector<TComponent*> components_;
  std::string name_;
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace ondrova::platform
