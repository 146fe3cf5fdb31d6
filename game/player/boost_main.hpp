#pragma once
// A boost pickup lying in the world: collected once, then gone.
#include <tuple>

#include "engine/content/fields.hpp"
#include "game/core/boost_data.hpp"
#include "game/player/boost_config_so.hpp"
#include "game/units/main.hpp"
#include "game/world/location_main.hpp"

class BoostMain : public BaseUnitComponent::Main {
 public:
  const BoostConfigSO* boostConfigSO() const { return _boostConfigSO; }
  const Boost::Data& data() const { return _data; }

  // Hands the boost to the hub, then removes the pickup.
  void Die() override;

  static constexpr auto fields() {
    using C = BoostMain;
    return std::tuple_cat(Main::fields(),
                          std::tuple{engine::field("boostConfigSO", &C::_boostConfigSO),
                                     engine::field("_locationComponent", &C::_locationComponent)});
  }

 protected:
  void onStart() override;

  const BoostConfigSO* _boostConfigSO = nullptr;
  engine::Ref<LocationMain> _locationComponent;  // where it lies; the boost does not use it

 private:
  Boost::Data _data;
};
