// A building frame in the open world: every location of the chain is open up to the Castle, whose
// site stands; the Sawyer and the Miner are built, served by their tradesmen and producing; and
// the hero stands in the Castle's site paying into it, a unit of each resource a step. The site
// asks for far more than the benchmark can pay, and the hero has all of it.
//
// The argument multiplies the sites and shops: copies of the shop templates and of the Castle
// stand at offsets, each under save keys of its own and with records like the originals'. Only
// the original site is paid; the copies' sites wait and their shops produce.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "alloc_counter.hpp"
#include "engine/content/codec.hpp"
#include "engine/core/component_type.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/world.hpp"
#include "game/economy/game_resource_config_so.hpp"
#include "game/economy/game_resource_manager.hpp"
#include "game/economy/need_resource.hpp"
#include "game/player/player_move.hpp"
#include "game/shops/resource_accumulate_shop.hpp"
#include "game/shops/resource_accumulate_shop_config_so.hpp"
#include "game/shops/resource_accumulate_shop_main.hpp"
#include "game/world/location_main.hpp"
#include "harbour_app.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMaxChainFrames = 60 * 60;  // the chain rebuilds in well under a minute
constexpr int kQuietFrames = 3600;        // a minute of play without an allocation
constexpr int kMaxWarmFrames = 30000;
// Below 2^24, so that the boxes' float counts still go down by one a step.
constexpr int kSiteNeed = 10'000'000;
constexpr int kPurse = 100'000'000;

// Where the copies of the n-th extra set go, from their originals: out of the hero's way.
constexpr glm::vec3 kShopCopyStep{0.0f, 0.0f, 30.0f};
constexpr glm::vec3 kSiteCopyStep{0.0f, 0.0f, -45.0f};

struct ShopKind {
  const char* templateName;
  const char* configId;
  const char* siteResources;  // the site's record: box names and what is left, all paid
};
constexpr ShopKind kShopKinds[] = {
    {"T_ShopSawyer", "Shop_AccTree", R"({"boxNames":["wood"],"boxAmount":[0]})"},
    {"T_ShopMiner", "Shop_AccCrystal", R"({"boxNames":["crystal"],"boxAmount":[0]})"},
};

constexpr const char* kSiteTemplate = "T_LocCastle";
constexpr const char* kSiteLocation = "Castle";

std::string openLocation() {
  return R"({"typeState":0,"enabled":true,"indexRareCrystals":[],"indexPortals":[]})";
}

std::string siteLocationName(int copy) {
  return copy == 0 ? std::string(kSiteLocation) : kSiteLocation + std::to_string(copy);
}

// A shop built, paid, served, past its tutorial and working, as a player's earlier runs leave it.
std::string workingShop(const ResourceAccumulateShopConfigSO& config) {
  ResourceAccumulateShopMain::Data data;
  if (config.currencyPrice != nullptr) data.accumulateResourceData = config.currencyPrice->data();
  data.typeofState = TypeState::idle;
  data.maxLevel = config.maxLevel;
  data.price = config.startPrice;
  data.maxPerMin = config.maxPerMin;
  data.improvePerMin = config.improvePerMin;
  data.maxPerMax = config.maxPerMax;
  data.improvePerMax = config.improvePerMax;
  data.isTradesman = true;
  data.isCameraMoveToShop = true;
  data.isActive = true;
  data.isTutorTree = true;
  data.isTutorCrystal = true;
  return engine::toJson(data).dump();
}

std::string shopKey(const ResourceAccumulateShopConfigSO& config, int index) {
  const std::string currency =
      config.currencyPrice != nullptr ? config.currencyPrice->data().resourceName : "";
  return ResourceAccumulateShopMain::kSaveKeyPrefix + currency + std::to_string(index);
}

// The records of every location, site, shop and purse, originals and copies.
HarbourApp::SaveWriting buildingRecords(int sets, bool& written) {
  return [sets, &written](island::GameApp& app, const engine::SaveFolder& saves) {
    written = true;
    auto write = [&](const std::string& key, const std::string& text) {
      written = saves.write(key, text) && written;
    };
    write("LevelManager", R"({"sceneName":"Island","isTutorial":true,"levelNumber":4})");
    for (const char* location : {"Forest", "Quarry", "Swamp", "Coast"}) {
      write(location, openLocation());
    }
    for (const char* resource : {"Res_Gold", "Res_Metal"}) {
      const auto* config = app.content().record<GameResourceConfigSO>(resource);
      if (config == nullptr) {
        written = false;
        continue;
      }
      const GameResource::Data& data = config->data();
      write(data.resourceName,
            engine::toJson(GameResourceManager::ResourceData(data.resourceName, data.icon, kPurse))
                .dump());
    }
    const std::string need = std::to_string(kSiteNeed);
    for (int copy = 0; copy < sets; ++copy) {
      write(
          std::string(NeedResourceComponent::NeedResource::kSaveKeyPrefix) + siteLocationName(copy),
          R"({"boxNames":["gold","metal"],"boxAmount":[)" + need + "," + need + "]}");
      for (const ShopKind& kind : kShopKinds) {
        const auto* config = app.content().record<ResourceAccumulateShopConfigSO>(kind.configId);
        if (config == nullptr) {
          written = false;
          continue;
        }
        const std::string key = shopKey(*config, copy);
        write(key, workingShop(*config));
        write(std::string(NeedResourceComponent::NeedResource::kSaveKeyPrefix) + key,
              kind.siteResources);
      }
    }
  };
}

// Sets authored fields of a copy that has not come to life yet, through its type's field list.
bool setFields(engine::Component& component, const engine::Json& fields) {
  if (component.type().load == nullptr) return false;
  bool fits = true;
  engine::ReadContext context;
  context.reportUnknownMembers = true;
  context.report = [&](std::string_view, std::string_view) { fits = false; };
  component.type().load(component, fields, context);
  return fits;
}

LocationMain* findLocation(engine::World& world, const std::string& name) {
  for (LocationMain* location : world.findAll<LocationMain>()) {
    if (location->locationName() == name) return location;
  }
  return nullptr;
}

ResourceAccumulateShopMain* findShop(engine::World& world, const std::string& key) {
  for (ResourceAccumulateShopMain* shop : world.findAll<ResourceAccumulateShopMain>()) {
    if (shop->saveDataKey() == key) return shop;
  }
  return nullptr;
}

// Copies the template under an inactive holder, so that its fields can be set before its
// creation hooks read them, and places it at `position`.
template <class MainType>
MainType* copyUnder(engine::World& world, const engine::Entity& source, engine::Entity& holder,
                    const glm::vec3& position, const engine::Json& fields) {
  engine::Entity& copy = world.instantiate(source, &holder);
  copy.transform().setPosition(position);
  MainType* main = copy.getComponent<MainType>();
  return main != nullptr && setFields(*main, fields) ? main : nullptr;
}

// The extra sets: (sets - 1) copies of each shop kind and of the Castle. False when a template
// or an original is missing.
bool addCopies(island::GameApp& app, int sets) {
  if (sets <= 1) return true;
  engine::World& world = *app.world();
  engine::Entity& holder = world.createEntity("BenchCopies");
  holder.setActive(false);
  const engine::Entity* site = app.content().templateRoot(kSiteTemplate);
  LocationMain* castle = findLocation(world, kSiteLocation);
  if (site == nullptr || castle == nullptr) return false;
  for (int copy = 1; copy < sets; ++copy) {
    const glm::vec3 at = castle->transform().position() + kSiteCopyStep * static_cast<float>(copy);
    if (copyUnder<LocationMain>(world, *site, holder, at,
                                {{"_locationName", siteLocationName(copy)}}) == nullptr) {
      return false;
    }
  }
  for (const ShopKind& kind : kShopKinds) {
    const engine::Entity* shop = app.content().templateRoot(kind.templateName);
    const auto* config = app.content().record<ResourceAccumulateShopConfigSO>(kind.configId);
    ResourceAccumulateShopMain* original =
        config != nullptr ? findShop(world, shopKey(*config, 0)) : nullptr;
    if (shop == nullptr || original == nullptr) return false;
    for (int copy = 1; copy < sets; ++copy) {
      const glm::vec3 at =
          original->transform().position() + kShopCopyStep * static_cast<float>(copy);
      if (copyUnder<ResourceAccumulateShopMain>(world, *shop, holder, at, {{"index", copy}}) ==
          nullptr) {
        return false;
      }
    }
  }
  holder.setActive(true);
  return true;
}

// Every site (locations' and shops') and how many distinct records they save under: equal when
// no copy shares a record with another site.
std::pair<std::size_t, std::size_t> sitesAndKeys(engine::World& world) {
  std::set<std::string> keys;
  const auto sites = world.findAll<NeedResourceComponent::NeedResource>();
  for (NeedResourceComponent::NeedResource* site : sites) keys.insert(site->saveKey());
  return {sites.size(), keys.size()};
}

int owed(const NeedResourceComponent::NeedResource& site) {
  int total = 0;
  for (const int amount : site.data().boxAmount) total += amount;
  return total;
}

// Watches the shops' production: a cycle ends when a shop's clock goes back to the start. A
// full pile is emptied, as the hero would, so that the stock keeps rising and the cycles keep
// showing in the pile.
class Production {
 public:
  explicit Production(engine::World& world)
      : shops_(world.findAll<ResourceAccumulateShop>()), clocks_(shops_.size(), 0.0f) {}

  void emptyFullPiles() {
    for (ResourceAccumulateShop* shop : shops_) {
      if (shop->resourceCount() >= shop->maxPerMax()) shop->SetResourceCount(0);
    }
  }
  void look() {
    for (std::size_t i = 0; i < shops_.size(); ++i) {
      const float clock = shops_[i]->countTimeAccumulate();
      cycles_ += clock < clocks_[i];
      clocks_[i] = clock;
      stock_ += shops_[i]->resourceCount();
    }
  }
  int producing() {
    int count = 0;
    for (ResourceAccumulateShop* shop : shops_) count += shop->isAccumulate();
    return count;
  }
  std::size_t shops() const { return shops_.size(); }
  int cycles() const { return cycles_; }
  double stock() const { return static_cast<double>(stock_); }

 private:
  std::vector<ResourceAccumulateShop*> shops_;
  std::vector<float> clocks_;
  int cycles_ = 0;
  std::uint64_t stock_ = 0;
};

void BM_BuildingFrame(benchmark::State& state) {
  const int sets = static_cast<int>(state.range(0));
  bool written = false;
  HarbourApp harbour("island-building-bench", buildingRecords(sets, written));
  if (!harbour.started() || !written) {
    state.SkipWithError("the content does not load or the records cannot be written");
    return;
  }
  island::GameApp& app = harbour.app();
  engine::World& world = *app.world();
  // The chain rebuilds from the records, location after location, up to the Castle.
  LocationMain* castle = nullptr;
  int chainFrames = 0;
  for (; castle == nullptr && chainFrames < kMaxChainFrames; ++chainFrames) {
    app.frame(kFrame);
    castle = findLocation(world, kSiteLocation);
  }
  auto* site = castle != nullptr
                   ? castle->GetComponentFromItem<NeedResourceComponent::NeedResource>()
                   : nullptr;
  engine::Entity* detect = world.findEntity(std::string(kSiteTemplate) + "/Detect");
  PlayerMove* hero = world.findFirst<PlayerMove>();
  if (site == nullptr || detect == nullptr || hero == nullptr) {
    state.SkipWithError("the chain did not reach the Castle's site, or the hero is missing");
    return;
  }
  if (!addCopies(app, sets)) {
    state.SkipWithError("a copy of a shop or a site cannot be made");
    return;
  }
  const glm::vec3 inSite = detect->transform().position();
  hero->transform().setPosition({inSite.x, 0.0f, inSite.z});

  Production production(world);
  auto buildingFrame = [&] {
    production.emptyFullPiles();
    const std::size_t before = allocationCount();
    app.frame(kFrame);
    return allocationCount() - before;
  };
  // Warm until a long run of frames allocates nothing: the pace of payment has then risen to a
  // step a frame and the pools hold every piece in the air.
  int warmFrames = 0;
  for (int quiet = 0; quiet < kQuietFrames && warmFrames < kMaxWarmFrames; ++warmFrames) {
    quiet = buildingFrame() == 0 ? quiet + 1 : 0;
  }

  const int owedBefore = owed(*site);
  std::size_t allocations = 0;
  for (auto _ : state) {
    allocations += buildingFrame();
    production.look();
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / iterations;
  state.counters["paid_per_frame"] = static_cast<double>(owedBefore - owed(*site)) / iterations;
  state.counters["site_owed"] = owed(*site);
  state.counters["shops"] = static_cast<double>(production.shops());
  state.counters["shops_producing"] = production.producing();
  state.counters["shop_cycles"] = production.cycles();
  state.counters["shop_stock"] = production.stock() / iterations;
  state.counters["locations"] = static_cast<double>(world.findAll<LocationMain>().size());
  const auto [sites, siteKeys] = sitesAndKeys(world);
  state.counters["sites"] = static_cast<double>(sites);
  state.counters["site_keys"] = static_cast<double>(siteKeys);
  state.counters["chain_frames"] = chainFrames;
  state.counters["warm_frames"] = warmFrames;
}
BENCHMARK(BM_BuildingFrame)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
