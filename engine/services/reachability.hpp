#pragma once
// Whether the device has any network: only recorded in reports, never a reason to hold them back.
#include <filesystem>

namespace engine {

class ReachabilityService {
 public:
  virtual ~ReachabilityService() = default;
  virtual bool reachable() const = 0;
};

// Reachable when any interface other than loopback reports its link "up". The interface folder
// is a parameter so that the reading can be checked against a prepared tree.
class SystemReachability : public ReachabilityService {
 public:
  explicit SystemReachability(std::filesystem::path interfaces = "/sys/class/net");
  bool reachable() const override;

 private:
  std::filesystem::path interfaces_;
};

class FixedReachability : public ReachabilityService {
 public:
  explicit FixedReachability(bool reachable) : reachable_(reachable) {}
  bool reachable() const override { return reachable_; }
  void set(bool reachable) { reachable_ = reachable; }

 private:
  bool reachable_;
};

}  // namespace engine
