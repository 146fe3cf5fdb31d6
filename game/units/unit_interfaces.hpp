/*
 * Lets code use a unit's parts without depending on the concrete components, which implement these
 * types in BaseUnitComponent. Apart from the destructors every method is pure virtual, so one
 * added here must be implemented before the component can be created again. The virtual
 * destructors allow deletion through an interface pointer.
 */
#pragma once
// The role interfaces of a unit. Property reads and writes are separate virtual calls, as the
// role bases let kinds override each one.
#include "game/core/enums.hpp"

class IMain {
 public:
  virtual ~IMain() = default;
  virtual TypeState typeState() const = 0;
  virtual void setTypeState(TypeState state) = 0;
  // GetComponentFromItem<T>() is a template on the main component itself.
  virtual void ActiveVisual(bool isActive) = 0;
  // Main calls this from ChangeState once a death request is accepted; its own version is empty.
  virtual void Die() = 0;
};

class IMove {
 public:
  virtual ~IMove() = default;
  virtual float speedForward() const = 0;
  virtual void setSpeedForward(float speed) = 0;
  virtual bool isMoving() const = 0;
  virtual void setIsMoving(bool moving) = 0;
};

class IControl {
 public:
  virtual ~IControl() = default;
  virtual bool isControl() const = 0;
  virtual void setIsControl(bool control) = 0;
};

// Has no calls of its own; showing and hiding is reported through the events of Visual.
class IVisual {
 public:
  virtual ~IVisual() = default;
};

class IDetection {
 public:
  virtual ~IDetection() = default;
  virtual bool isDetect() const = 0;
  virtual void setIsDetect(bool detect) = 0;
};

class IAttack {
 public:
  virtual ~IAttack() = default;
  virtual float damage() const = 0;
  virtual void setDamage(float damage) = 0;
  virtual bool isAttack() const = 0;
  virtual void setIsAttack(bool attack) = 0;
};

class IHealth {
 public:
  virtual ~IHealth() = default;
  virtual float maxHealth() const = 0;
  virtual void setMaxHealth(float value) = 0;
  virtual float health() const = 0;
  virtual void setHealth(float value) = 0;
  virtual bool isLifing() const = 0;
  virtual void setIsLifing(bool value) = 0;
  virtual void AddHealth(float amount) = 0;
  virtual void RemoveHealth(float amount) = 0;
  // Health adds the two amounts and removes them in one step: 10 and 5 take 15.
  virtual void TakeDamage(float damage, float criritcalDamage) = 0;
  // In Health this blocks RemoveHealth, while setHealth still changes the value.
  virtual void ActiveImmortality(bool isActive) = 0;
};

class IObjectGUI {
 public:
  virtual ~IObjectGUI() = default;
};

class IAnimationEvent {
 public:
  virtual ~IAnimationEvent() = default;
  // AnimationEvent lists this and EndAnimation by name in methods(), for clip events to call.
  virtual void StartAnimation() = 0;
  virtual void EndAnimation() = 0;
};

class IObjectImprove {
 public:
  virtual ~IObjectImprove() = default;
  // The overload that carries outfit data exists only on ObjectImprove.
  virtual void Improve() = 0;
};
