#pragma once
// The boxes of a build site and what is still owed to them. Each payment step takes one unit of
// every resource still needed from the inventory and throws it into its box; when the last box
// is done the site's unit switches to `idle`, which its location or shop acts on. What is still
// to be sent is saved after every step, so a half-paid site resumes after a restart.
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "game/economy/need_resource_component.hpp"

class BoxMain;

namespace NeedResourceComponent {

class NeedResource : public engine::Component {
 public:
  static constexpr std::string_view kSaveKeyPrefix = "needResource_";

  // One payment step, called by the site's detector each time its interval has run out.
  virtual void RemoveResource();
  // Wobbles every box: the hero came to a site that does not take payment.
  virtual void ResourceClose();
  virtual void BoxActiveSelf(bool isActive);
  // Called by a box that has finished; the last one completes the site.
  virtual void BoxCompleted();
  virtual void Complete();
  // Records the units still owed for one resource and saves the record.
  virtual void SaveData(const std::string& resource, int amount);
  // False once the site is complete (`idle`) or finished (`die`).
  virtual bool isNeedResource() const;

  const Data& data() const { return data_; }
  int needResourceAmount() const { return _needResourceAmount; }
  Main* needResourceComponent() const { return _needResourceComponent.get(); }
  const std::vector<engine::Ref<BoxMain>>& boxMains() const { return _boxMains; }
  std::string saveKey() const;

  static constexpr auto fields() {
    using C = NeedResource;
    return std::tuple{engine::field("_needResourceComponent", &C::_needResourceComponent),
                      engine::field("_boxMains", &C::_boxMains)};
  }

 protected:
  void onStart() override;
  virtual void Init();

  engine::Ref<Main> _needResourceComponent;
  std::vector<engine::Ref<BoxMain>> _boxMains;

 private:
  // The record as saved, or as the configuration asks for it when none is.
  void LoadOrSeed(const NeedResourceConfigSO& config);
  // Units still owed for need `index`; a need the record does not cover is owed in full and
  // joins the record. True when it did.
  bool OwedFor(std::size_t index, const NeedResourceConfigSO::Need& need, int& owed);
  BoxMain* BoxFor(TypeDebris typeDebris) const;

  Data data_;
  int _needResourceAmount = 0;  // boxes not yet complete
  bool _isNeedResource = true;
};

}  // namespace NeedResourceComponent
