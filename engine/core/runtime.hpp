#pragma once
// Owns the clocks and the current world, runs frames in their fixed order and swaps worlds at the
// end of the frame in which a load was asked for.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/random.hpp"
#include "engine/core/services.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"

namespace engine {

// Builds a world's entities by name (from content, or by hand in tests).
class WorldSource {
 public:
  virtual ~WorldSource() = default;
  virtual bool has(std::string_view name) const = 0;
  virtual void build(std::string_view name, World& world) = 0;
};

class Runtime {
 public:
  Runtime(WorldSource& source, Services services);
  ~Runtime();

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Services& services() { return services_; }
  // The game's one seedable random source.
  Random& random() { return random_; }
  World* world() { return world_.get(); }

  // Asynchronous: returns at once; the current world runs on until the end of this frame.
  // An unknown name is logged and the current world stays.
  void loadWorld(std::string name);
  const std::optional<std::string>& pendingWorld() const { return pendingWorld_; }

  // One frame of `unscaledSeconds`. Input and rendering hooks run in their places in the frame.
  void frame(float unscaledSeconds);
  std::function<void(World&)> onInput;
  std::function<void(World&)> onRender;
  std::function<void(World&)> onWorldStarted;
  // After a world's entities are built and before it starts; tools attach observers here.
  std::function<void(World&)> onWorldBuilt;
  // After the frame's deferred destruction, before a pending world swap.
  std::function<void(World&)> onFrameEnd;
  // Where what the game has saved must be on disk before it goes on, since the process may be
  // killed next: after the app is paused or loses focus, and after a world is torn down (for a
  // load, and at the runtime's end).
  std::function<void()> onPersist;

  void appPause(bool paused);
  void appFocus(bool focused);

 private:
  void swapWorld();

  WorldSource* source_;
  Services services_;
  Time time_;
  Random random_;
  std::unique_ptr<World> world_;
  std::optional<std::string> pendingWorld_;
};

}  // namespace engine
